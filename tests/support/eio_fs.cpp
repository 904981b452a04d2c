// A pass-through file system whose reads and writes fail for chosen files, so that the tests meet a
// failing or full disk as users do: `eio_fs SOURCE MOUNTPOINT`. The files to fail are the lines of
// SOURCE/.fail, read again at every call, each the end of a file name and what to fail:
//   NAME       every read, write and sync of it, and its making, fail with EIO: a file a program
//              has open fails from the moment it is named;
//   NAME #N    only the N-th read of such files since the list was written fails with EIO, once;
//              SOURCE/.failed is then made, so that a test knows the read was reached;
//   NAME full  its writes and syncs fail with ENOSPC.
// The databases, which SQLite reads with read calls, are read past the kernel's cache, so that each of
// their reads reaches the disk as it would.
#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <fcntl.h>
#include <fuse3/fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string g_source;

std::string Real(const char* path) { return g_source + path; }

bool EndsWith(const std::string& name, const std::string& end) {
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

enum class Call { Read, Write, Make };

// The list as last read, and the reads of each of its counted lines since it was written.
std::string g_list;
std::map<std::string, long> g_reads;

// 0, or the error a call on `path` fails with.
int Failure(const char* path, Call call) {
    if (!path) return 0;  // a file removed while open
    std::string list;
    {
        std::ifstream in(g_source + "/.fail");
        list.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (list != g_list) {
        g_list = list;
        g_reads.clear();
    }
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string end, how;
        words >> end >> how;
        if (end.empty() || !EndsWith(path, end)) continue;
        if (how.empty()) return EIO;
        if (how == "full" && call == Call::Write) return ENOSPC;
        if (how.size() > 1 && how[0] == '#' && call == Call::Read && ++g_reads[line] == std::stol(how.substr(1))) {
            std::ofstream(g_source + "/.failed").flush();
            return EIO;
        }
    }
    return 0;
}

int Fd(const fuse_file_info* fi) { return static_cast<int>(fi->fh); }

// The databases, not their shared index, which SQLite maps.
void ReadPastTheCache(const char* path, fuse_file_info* fi) {
    fi->direct_io = EndsWith(path, ".vol") || EndsWith(path, ".db") || EndsWith(path, "-wal");
}

int Result(int rc) { return rc < 0 ? -errno : rc; }

int GetAttr(const char* path, struct stat* st, fuse_file_info* fi) {
    return Result(fi ? ::fstat(Fd(fi), st) : ::lstat(Real(path).c_str(), st));
}

int ReadDir(const char* path, void* buf, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags) {
    DIR* dir = ::opendir(Real(path).c_str());
    if (!dir) return -errno;
    while (const dirent* entry = ::readdir(dir)) fill(buf, entry->d_name, nullptr, 0, fuse_fill_dir_flags{});
    ::closedir(dir);
    return 0;
}

int Open(const char* path, fuse_file_info* fi) {
    const int fd = ::open(Real(path).c_str(), fi->flags);
    if (fd < 0) return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    ReadPastTheCache(path, fi);
    return 0;
}

int Create(const char* path, mode_t mode, fuse_file_info* fi) {
    if (const int error = Failure(path, Call::Make); error != 0) return -error;
    const int fd = ::open(Real(path).c_str(), fi->flags, mode);
    if (fd < 0) return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    ReadPastTheCache(path, fi);
    return 0;
}

int Read(const char* path, char* buf, size_t size, off_t offset, fuse_file_info* fi) {
    if (const int error = Failure(path, Call::Read); error != 0) return -error;
    return Result(static_cast<int>(::pread(Fd(fi), buf, size, offset)));
}

int Write(const char* path, const char* buf, size_t size, off_t offset, fuse_file_info* fi) {
    if (const int error = Failure(path, Call::Write); error != 0) return -error;
    return Result(static_cast<int>(::pwrite(Fd(fi), buf, size, offset)));
}

int Release(const char*, fuse_file_info* fi) { return Result(::close(Fd(fi))); }
int Fsync(const char* path, int, fuse_file_info* fi) {
    const int error = Failure(path, Call::Write);
    return error != 0 ? -error : Result(::fsync(Fd(fi)));
}

int Truncate(const char* path, off_t size, fuse_file_info* fi) {
    return Result(fi ? ::ftruncate(Fd(fi), size) : ::truncate(Real(path).c_str(), size));
}

int Unlink(const char* path) { return Result(::unlink(Real(path).c_str())); }
int MkDir(const char* path, mode_t mode) { return Result(::mkdir(Real(path).c_str(), mode)); }
int RmDir(const char* path) { return Result(::rmdir(Real(path).c_str())); }
int Chmod(const char* path, mode_t mode, fuse_file_info*) { return Result(::chmod(Real(path).c_str(), mode)); }
int Access(const char* path, int mask) { return Result(::access(Real(path).c_str(), mask)); }

int Rename(const char* from, const char* to, unsigned int flags) {
    if (flags != 0) return -EINVAL;
    return Result(::rename(Real(from).c_str(), Real(to).c_str()));
}

int Utimens(const char* path, const timespec times[2], fuse_file_info* fi) {
    return Result(fi ? ::futimens(Fd(fi), times) : ::utimensat(AT_FDCWD, Real(path).c_str(), times, 0));
}

int StatFs(const char* path, struct statvfs* st) { return Result(::statvfs(Real(path).c_str(), st)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: eio_fs SOURCE MOUNTPOINT\n");
        return 2;
    }
    g_source = argv[1];
    fuse_operations ops{};
    ops.getattr = GetAttr;
    ops.readdir = ReadDir;
    ops.open = Open;
    ops.create = Create;
    ops.read = Read;
    ops.write = Write;
    ops.release = Release;
    ops.fsync = Fsync;
    ops.truncate = Truncate;
    ops.unlink = Unlink;
    ops.mkdir = MkDir;
    ops.rmdir = RmDir;
    ops.chmod = Chmod;
    ops.access = Access;
    ops.rename = Rename;
    ops.utimens = Utimens;
    ops.statfs = StatFs;
    // Foreground and one thread: the test owns the process and ends it.
    char* args[] = {argv[0], const_cast<char*>("-f"), const_cast<char*>("-s"), argv[2]};
    return fuse_main(4, args, &ops, nullptr);
}
