#pragma once
// The Group Policy templates that let Group Policy and Intune set the policy key that
// ReadPolicy reads: Velotune.admx (one policy per box under a category per settings.ini
// section, each writing the REG_DWORD named as the box's key) and its English strings,
// en-US\Velotune.adml. Generated from the table of boxes, never edited by hand; the
// policy-templates build target writes them into deploy/policy.
#include <string>

// The files' whole text, UTF-8.
std::string AdmxText();
std::string AdmlText();

// XML text with & < > " escaped, for element text and attribute values alike.
std::wstring XmlEscape(const std::wstring& text);
