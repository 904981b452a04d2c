// A temporary device root per test.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "kernel/device_path.h"
#include "kernel/file_common.h"
#include "platform/testing.h"

namespace platform::testing {
namespace {

// Uses TMPDIR, or /tmp when it is unset or empty; mkdtemp creates the folder and fills in the
// XXXXXX of `pattern` in place, so the returned path is the folder it made.
std::filesystem::path MakeTempRoot() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quorvia-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary device root");
    return pattern;
}

}  // namespace

TestDevice::TestDevice() : TestDevice(DeviceProfile{}) {}

// The previous root and profile are taken in the initializer list, before the new ones are set, so
// that the destructor can put them back.
TestDevice::TestDevice(const DeviceProfile& profile)
    : root_(MakeTempRoot()), previousRoot_(DeviceRoot()), previousProfile_(platform::Profile()) {
    SetDeviceRoot(root_);
    platform::SetProfile(profile);
}

// Restores the previous root before removing the folder; the error_code form of remove_all keeps a
// failed removal from throwing out of the destructor.
TestDevice::~TestDevice() {
    SetDeviceRoot(previousRoot_);
    platform::SetProfile(previousProfile_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::filesystem::path TestDevice::HostPath(const std::u16string& devicePath) const {
    return ResolveDevicePath(devicePath);
}

void TestDevice::WriteFile(const std::u16string& devicePath, const std::string& bytes) const {
    const std::filesystem::path path = HostPath(devicePath);
    // Put there as the device's own files are: its user's alone.
    MakeOwnFolders(path.parent_path());
    WriteOwnFile(path, bytes);
}

// A file that cannot be opened reads as an empty string.
std::string TestDevice::ReadFile(const std::u16string& devicePath) const {
    std::ifstream in(HostPath(devicePath), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The error_code form reports a path that cannot be checked as absent rather than throwing.
bool TestDevice::FileExists(const std::u16string& devicePath) const {
    std::error_code ec;
    return std::filesystem::exists(HostPath(devicePath), ec);
}

void TestDevice::SetProfile(const DeviceProfile& profile) { platform::SetProfile(profile); }

}  // namespace platform::testing
