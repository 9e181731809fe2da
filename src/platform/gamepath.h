#pragma once
// Game paths: inside the program paths are written as the game writes them,
// with "\" as separator ("data\SAVEGAME\SLOT01\SAVE.DAT"); "/" separates too,
// so a native absolute folder such as "/games/fallout" can be joined with
// "\fallout.cfg". NativePath turns such a path into one the file system
// understands, matching each component without regard to ASCII letter case
// when it does not exist with its exact case (store and CD copies of the game
// come with names in capitals or mixed case).
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// ASCII capitals A to Z become a to z; every other byte stays as it is.
std::string AsciiLower(std::string_view text);

bool IsSeparator(char c);

// Absolute: starts with a separator, or with a drive letter and ":".
bool IsAbsoluteGamePath(std::string_view path);

// Whether a path holds a NUL byte: the system would read it only up to there,
// so such a path names nothing for the program.
bool HasNul(std::string_view path);

// A relative path that may be handed to the file system below a folder:
// not empty, not starting with a separator, no ".." component, no NUL.
bool IsSafeRelativePath(std::string_view path);

// A name that, joined to a folder, names an entry of that folder itself: a
// safe relative path without any separator (so no drive letter either) that
// is not ".".
bool IsPlainFileName(std::string_view name);

// The native path naming the same file. Components are separated by "\" or
// "/"; empty and "." components are dropped. A native folder's own name may
// hold "\": between two "/" the longest leading run of "\"-separated pieces
// that names an existing entry exactly as written is one component, so that
// a folder "back\slash" joined with "\data\SAVEGAME" stays that folder. Each component that does not
// exist with its exact letter case is matched case-insensitively against the
// entries of its folder (an exact match always wins; among several case
// variants the first in byte order). Components past the first that matches
// nothing are kept as written, so the result also serves to create a file.
// A relative path is resolved against the working directory and stays
// relative. A drive-letter path is mapped through the drive mapping (see
// SetDriveRoot); when its drive has no mapping it names nothing: nullopt,
// as does the empty path or one holding a NUL. Below a drive, ".." goes up
// one name and stays at the drive's root, as on Windows.
std::optional<std::string> NativePath(std::string_view gamePath);

// The native path of `relative` (game notation) below a native folder that
// exists, matching names as NativePath does; nullopt when some component
// names nothing there, or is "..", or the path holds a NUL: the answer
// always lies below the folder.
std::optional<std::string> ExistingPathBelow(const std::string& nativeFolder, std::string_view relative);

// Drive letters name nothing on Linux unless mapped. By default a letter maps
// to the matching entry of a Wine prefix's dosdevices folder when that entry
// exists: the prefix holding the game folder (MapDrivesForGameFolder), else
// $WINEPREFIX, else ~/.wine. Tests and callers may map a letter to a native
// folder explicitly; an empty root removes the explicit mapping.
void SetDriveRoot(char driveLetter, const std::string& nativeRoot);

// The Wine prefix a native folder lies in: the nearest folder at or above it
// (as written, made absolute; then with links resolved) that holds a
// dosdevices folder. nullopt when there is none.
std::optional<std::string> WinePrefixHolding(const std::string& nativeFolder);

// Makes drive letters resolve through the dosdevices of the prefix holding
// the game folder, so that C:\FALLOUT\DATA in a game's fallout.cfg names
// that game's own drive C. A game folder in no prefix (or an empty one)
// leaves drive letters to $WINEPREFIX and ~/.wine. Called whenever the game
// folder changes.
void MapDrivesForGameFolder(const std::string& nativeGameFolder);

}  // namespace tarnel
