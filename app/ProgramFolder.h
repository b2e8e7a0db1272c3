#pragma once
// The program folder of an installed editor. The installed data under
// share/vellumore is read-only, and the program writes into its folder
// (database backups, the developer's template delete, the default save
// folder), so each user has a program folder of his own, filled at start-up
// from the installed data with every file it lacks. The artwork stays in the
// installed share/vellumore/artwork, which the "Artwork" setting of
// "Install" names.

#include "CString.h"

#include <QString>

// The user's program folder: VELLUMORE_PROGRAM_DIR when set, else
// $XDG_DATA_HOME/vellumore, else ~/.local/share/vellumore.
[[nodiscard]] QString UserProgramFolder();

// The installed data beside the executable (<prefix>/share/vellumore for
// <prefix>/bin), or empty when the executable does not run from an
// installed layout (a build tree, whose executable's folder holds the data).
[[nodiscard]] QString InstalledDataFolder();

// Copies every file of the installed data, but the artwork folder, that the
// program folder lacks; a file the program folder already has, whatever its
// content, is kept. Each file is copied under a temporary name and renamed
// into place, so an interrupted start never leaves a truncated file, and
// made writable for its owner. The number of files that could not be copied
// (each reported on the error output).
int FillProgramFolder(const QString& installedData, const QString& programFolder);

// The start-up command line for an installed editor: the program folder is
// filled, the "Artwork" setting made to name the installed artwork when it
// names nothing yet, and the program named inside the program folder, so
// that the start-up's folder logic finds its folder there. Outside an
// installed layout (installedData empty) the line is given back as it is.
[[nodiscard]] CString PrepareProgramFolder(const CString& commandLine, const QString& installedData);
