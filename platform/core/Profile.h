#pragma once
// The profile functions: one settings store with the sections and keys the
// program names, kept in memory and in an INI-style text file. The file is
// written atomically about a second after the last change (while an event
// loop runs), on AfxFlushProfile() and at exit, so that run-time flags written
// on every paint cost no disk write. Section and key names match without
// regard to case, as the original's profile functions did.
//
// The file is UTF-8 (the program's code page 1252 texts are converted when
// read and written); a file that is not valid UTF-8 was written in code page
// 1252 and is read so. Every line of the file the program does not change is
// written back as it stood: comments, blank lines, lines that are no setting,
// and a second copy of a key (the first copy is the one read and changed).
//
// Where the file lives: the folder is $VELLUMORE_CONFIG_DIR when set, else
// $XDG_CONFIG_HOME/<company> (~/.config/<company>). The registry choice
// (AfxSetRegistryKey) stores in <application>.ini there; the initialisation
// file choice (AfxSetProfileIniFile) in vellumore.ini. Until a choice is made
// the registry choice with company and application "Vellumore" applies.

#include "CString.h"

class QString;

UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
// A null value removes the entry; a null entry removes the whole section.
BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);

// A text setting that may hold line breaks. In old-shell mode each CR LF is
// stored as the marker "YxYxYxXxXxXx"; in new-shell mode the text is stored
// and read back exactly. A missing setting yields the default, converted like
// a stored value.
CString GetProfileText(const CString& section, const CString& key, const CString& defaultText);
void WriteProfileText(const CString& section, const CString& key, const CString& text);

// The shell flag the text helpers follow: 1 new shell (the default), 0 old
// shell. The process-wide new-shell value sets it at start-up.
void AfxSetNewShell(int nNewShell);
[[nodiscard]] BOOL AfxIsNewShell();

// The location choices of start-up. The application name defaults to
// "Vellumore"; AfxSetRegistryKey names the company folder.
void AfxSetProfileAppName(LPCSTR lpszAppName);
void AfxSetRegistryKey(LPCSTR lpszCompany);
void AfxSetProfileIniFile(LPCSTR lpszFileName = "vellumore.ini");

// Writes pending changes now. FALSE when the file could not be written (the
// old file is then untouched and the values stay pending).
BOOL AfxFlushProfile();
// How long after the last change the file is written (1000 ms unless a test
// asks for another delay).
void AfxSetProfileFlushDelay(int nMilliseconds);
// Flushes and forgets the values in memory; the next access reads the file
// again from the location then in force (a restart of the store).
void AfxCloseProfile();
// The Linux path of the settings file in force.
QString AfxGetProfilePath();
