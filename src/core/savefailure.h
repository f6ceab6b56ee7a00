#pragma once
// Why a file the user asked for, or a page on its way to the printer, could
// not be written whole.
namespace core {

enum class SaveFailure {
    DiskFull,          // no room left on the disk
    FolderNotWritable, // the folder is there, but cannot be written
    NoSuchFolder,      // the folder is not there
    Other,             // the file could not be written for another reason
};

} // namespace core
