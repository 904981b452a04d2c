// The device this process runs on: its root folder on the host and its profile.
// The root is QUORVIA_DEVICE, else $XDG_DATA_HOME/quorvia, else ~/.local/share/quorvia. It holds
// files/ (the device file system), registry.db, pim.vol, device.conf (the profile) and run/
// (the users' locks of registry.db and pim.vol among others). When a process first uses a root,
// the temporaries that writers which are gone left anywhere under it are removed.
// The profile is read from device.conf ("key = value" lines, '#' comments) and then from the
// environment: QUORVIA_SCREEN=WxH, QUORVIA_DPI, QUORVIA_OS=major.minor, QUORVIA_KEYPAD=0|1,
// QUORVIA_OEM, QUORVIA_SHORTDATE, QUORVIA_CODEPAGE=65001|1252, QUORVIA_HEADLESS.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

struct DeviceProfile {
    int screenWidth = 240;
    int screenHeight = 320;
    int dpi = 96;  // 192 on VGA and larger screens unless set
    bool keypad = false;  // keypad device with soft keys, no touch screen
    std::u16string oemInfo = u"Quorvia Device";
    DWORD osMajor = 5;
    DWORD osMinor = 2;
    DWORD osBuild = 1236;
    std::u16string shortDate = u"M/d/yyyy";
    UINT ansiCodePage = 65001;
    bool headless = false;
    // Every key of device.conf as written, for areas with settings of their own (host names of the
    // network, the phone library...).
    std::map<std::string, std::string> values;
};

// The root folder; created on first use.
const std::filesystem::path& DeviceRoot();
// The profile, read once; tests replace it through platform/testing.h.
const DeviceProfile& Profile();
// Rereads device.conf and the environment (after the root or the environment changed).
void ReloadProfile();
// For the test API: points this process at another root and rereads the profile.
void SetDeviceRoot(const std::filesystem::path& root);
void SetProfile(const DeviceProfile& profile);

// What keeps the device folder from being used, as a message says it: "the disk of the device
// folder /x is full" (ERROR_DISK_FULL), "the device folder /x is read-only" (ERROR_ACCESS_DENIED; a
// file NoteWriteRefused found in a folder that may be written is named instead),
// "the device folder /x cannot be opened" (ERROR_CANTOPEN, ERROR_PATH_NOT_FOUND), the file last noted
// by NoteFileTrouble (ERROR_READ_FAULT, ERROR_WRITE_FAULT) or NoteNewerFile (ERROR_REVISION_MISMATCH);
// empty for any other error.
std::string StorageProblem(DWORD error);
// A file of the device folder that could not be read or written, noted with the host's error number
// so that StorageProblem names it: "cannot read /x/pim.vol: permission denied", "cannot write
// /x/registry.db: input/output error". Returns the code to fail with, ERROR_READ_FAULT or
// ERROR_WRITE_FAULT.
DWORD NoteFileTrouble(const std::filesystem::path& file, bool writing, int hostError);
// A write to a database refused for want of the right to write: ERROR_ACCESS_DENIED. Where the device
// folder may be written, the first of the database's files (itself, its log, its index) its user may
// not write is what StorageProblem names: "cannot write /x/pim.vol: permission denied".
DWORD NoteWriteRefused(const std::filesystem::path& database);
// How many reads of a database's files (itself, its log, its index, its salvage's) failed in this
// process so far, each noted as above: a verdict of damage met after a failed read is the failing
// disk's, never the file's.
std::uint64_t FailedReadsNoted(const std::filesystem::path& database);
// What a database made by a newer version of the program fails with (NoteNewerFile).
#define ERROR_REVISION_MISMATCH 1306L
// A database made by a newer version of the program, noted so that StorageProblem says so: "/x/pim.vol
// was written by a newer version of Quorvia (store version 6; this one reads up to 5)". `kind` names
// its version ("store", "registry"). Returns ERROR_REVISION_MISMATCH.
DWORD NoteNewerFile(const std::filesystem::path& file, const char* kind, long long version, long long readsUpTo);
// The first of the device's databases that could not be read since the last call (a file the disk
// failed to give, one that became unreadable or no file), in NoteFileTrouble's words: "cannot read
// /x/pim.vol: input/output error"; empty when none. What a failed read left cannot be trusted, so a
// program that meets one while it runs ends as it does when one cannot be read at its start.
std::string TakeUnreadableNotice();
// A read that failed while a database's log was tidied into its file (a checkpoint), after the
// changes in it were saved: nothing was lost, the changes stay whole in the log and the next open
// reads them, so it is no file that could not be read (above). NoteUntidiedLog keeps the first;
// TakeUntidiedLogNotice gives it in NoteFileTrouble's words ("cannot read /x/pim.vol-wal:
// input/output error") and forgets it; empty when none.
void NoteUntidiedLog(const std::filesystem::path& file, int hostError);
std::string TakeUntidiedLogNotice();
// Called on the thread that noted a file it could not read, when no notice was waiting before (at
// once when one waits): the program wakes its window with it. Null: none.
void SetUnreadableHook(void (*hook)());
// The first of a database's files (itself, its log, its index) that is there but cannot be had as a
// file: a folder, a pipe, a device, a link that loops, or one its folder keeps from being looked at.
// Noted as NoteFileTrouble does ("cannot read /x/pim.vol: it is a pipe, not a file"), without
// opening it, which would wait for a pipe's writer; ERROR_READ_FAULT, or 0 when each is a file or
// missing.
DWORD DatabaseFileTrouble(const std::filesystem::path& database);
// The device's databases (pim.vol, registry.db) found damaged and kept aside by any process since
// the last call, each as a sentence ("pim.vol was found damaged and kept as ...; 48 items were
// copied into a new one; 2 could not be read."); the note is removed, so the program says it once.
std::vector<std::string> TakeKeptAsideNotices();
// Whether this process said that notice on its standard error already, as it set the database
// aside (or left it as it was): a program says each once.
bool KeptAsideSaidHere(const std::string& notice);
// The error a host error number of a file in the device folder gives, for StorageProblem.
DWORD StorageErrorFromErrno(int error);

}  // namespace platform
