#!/usr/bin/perl
# Reads two resources of a PE file: the version (RT_VERSION, VS_FIXEDFILEINFO) and the
# manifest (RT_MANIFEST, id 1). Prints
#   version FILEVERSION PRODUCTVERSION
#   manifest-begin / the manifest text / manifest-end
# for what it finds. Plain Perl: it runs wherever Debian does.
use strict;
use warnings;

my $path = shift or die "usage: pe-resources.pl FILE\n";
open(my $fh, '<:raw', $path) or die "cannot open $path: $!\n";
my $image = do { local $/; <$fh> };
close $fh;

sub u16 { unpack('v', substr($image, $_[0], 2)) }
sub u32 { unpack('V', substr($image, $_[0], 4)) }

die "not a PE file\n" unless length($image) > 0x40 && substr($image, 0, 2) eq 'MZ';
my $pe = u32(0x3c);
die "not a PE file\n" unless substr($image, $pe, 4) eq "PE\0\0";
my $sections = u16($pe + 6);
my $optSize = u16($pe + 20);
my $opt = $pe + 24;
my $magic = u16($opt);
my $dirs = $opt + ($magic == 0x20b ? 112 : 96);
my $rsrcRva = u32($dirs + 2 * 8);
exit 0 unless $rsrcRva;

# Section table: RVA to file offset.
my @table;
my $sec = $opt + $optSize;
for (1 .. $sections) {
    push @table, [u32($sec + 12), u32($sec + 8), u32($sec + 20)];  # rva, vsize, raw offset
    $sec += 40;
}
sub offset_of {
    my ($rva) = @_;
    for my $s (@table) {
        my ($start, $size, $raw) = @$s;
        return $raw + $rva - $start if $rva >= $start && $rva < $start + $size;
    }
    die sprintf("RVA 0x%x lies in no section\n", $rva);
}
my $root = offset_of($rsrcRva);

# A resource directory's entries as [id or undef for a name, target offset, is directory].
sub entries {
    my ($dir) = @_;
    my $count = u16($dir + 12) + u16($dir + 14);
    my @list;
    for my $i (0 .. $count - 1) {
        my $entry = $dir + 16 + 8 * $i;
        my ($name, $target) = (u32($entry), u32($entry + 4));
        my $id = ($name & 0x80000000) ? undef : $name;
        push @list, [$id, $root + ($target & 0x7fffffff), ($target & 0x80000000) ? 1 : 0];
    }
    return @list;
}

# The data of the first language of resource (type, id); undef id takes the first one.
sub resource {
    my ($type, $id) = @_;
    for my $t (entries($root)) {
        next unless defined $t->[0] && $t->[0] == $type && $t->[2];
        for my $n (entries($t->[1])) {
            next if defined $id && !(defined $n->[0] && $n->[0] == $id);
            next unless $n->[2];
            my ($lang) = entries($n->[1]);
            next unless $lang && !$lang->[2];
            my ($dataRva, $size) = (u32($lang->[1]), u32($lang->[1] + 4));
            return substr($image, offset_of($dataRva), $size);
        }
    }
    return undef;
}

sub dotted { my ($ms, $ls) = @_; join('.', $ms >> 16, $ms & 0xffff, $ls >> 16, $ls & 0xffff) }

my $version = resource(16, undef);
if (defined $version) {
    my $at = index($version, pack('V', 0xFEEF04BD));
    if ($at >= 0) {
        my ($sig, $struc, $fileMs, $fileLs, $prodMs, $prodLs) = unpack('V6', substr($version, $at, 24));
        print 'version ', dotted($fileMs, $fileLs), ' ', dotted($prodMs, $prodLs), "\n";
    }
}

my $manifest = resource(24, 1);
if (defined $manifest) {
    $manifest =~ s/^\xEF\xBB\xBF//;
    print "manifest-begin\n$manifest\nmanifest-end\n";
}
