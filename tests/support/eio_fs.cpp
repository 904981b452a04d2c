// A pass-through file system whose reads and writes fail for chosen files, so that the tests meet a
// failing or full disk as users do: `eio_fs SOURCE MOUNTPOINT`. The files to fail are the lines of
// SOURCE/.fail, read again at every call, each the end of a file name and what to fail:
//   NAME       every read, write and sync of it, and its making, fail with EIO: a file a program
//              has open fails from the moment it is named;
//   NAME #N    only the N-th read of such files since the line was written fails with EIO, once;
//              the line is then added to SOURCE/.failed, so that a test knows the read was reached;
//   NAME #N+   the same, and every later read of the bytes it asked for fails too (a spot of the
//              disk gone bad): the kernel's own second try of a read of a cached file as well;
//   NAME count its reads since the line was written are counted: SOURCE/.reads holds a line
//              `COUNT NAME count` for each such line;
//   NAME full  its writes and syncs fail with ENOSPC.
// A line keeps its count while it stays in the list, so that several tests can add and remove lines
// of their own at once (writing the list whole, by a rename).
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

// A counted line's reads since it was written, and the bytes its failed read asked for.
struct Counted {
    long reads = 0;
    off_t from = 0, to = 0;  // empty: none failed, or the read fails once
};

// The list as last read, and its counted lines.
std::string g_list;
std::map<std::string, Counted> g_counted;

// Lines no longer listed are dropped: a line written again counts afresh.
void KeepCountsOf(const std::string& list) {
    std::map<std::string, Counted> kept;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);)
        if (const auto at = g_counted.find(line); at != g_counted.end()) kept.insert(*at);
    g_counted.swap(kept);
}

void WriteCounts() {
    std::ofstream out(g_source + "/.reads.new");
    for (const auto& [line, counted] : g_counted)
        if (EndsWith(line, " count")) out << counted.reads << ' ' << line << '\n';
    out.close();
    std::rename((g_source + "/.reads.new").c_str(), (g_source + "/.reads").c_str());
}

// Whether the read of `size` bytes at `offset` counted for `line` fails (`how` is "#N" or "#N+").
bool CountedReadFails(const std::string& line, const std::string& how, off_t offset, size_t size) {
    Counted& counted = g_counted[line];
    if (counted.from < counted.to) return offset < counted.to && counted.from < offset + static_cast<off_t>(size);
    if (++counted.reads != std::stol(how.substr(1))) return false;
    if (how.back() == '+') {
        counted.from = offset;
        counted.to = offset + static_cast<off_t>(size);
    }
    std::ofstream(g_source + "/.failed", std::ios::app) << line << '\n';
    return true;
}

// 0, or the error a call on `path` fails with; a read's bytes are `size` at `offset`.
int Failure(const char* path, Call call, off_t offset = 0, size_t size = 0) {
    if (!path) return 0;  // a file removed while open
    std::string list;
    {
        std::ifstream in(g_source + "/.fail");
        list.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (list != g_list) {
        g_list = list;
        KeepCountsOf(list);
    }
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string end, how;
        words >> end >> how;
        if (end.empty() || !EndsWith(path, end)) continue;
        if (how.empty()) return EIO;
        if (how == "full" && call == Call::Write) return ENOSPC;
        if (call != Call::Read) continue;
        if (how == "count") {
            ++g_counted[line].reads;
            WriteCounts();
        } else if (how.size() > 1 && how[0] == '#' && CountedReadFails(line, how, offset, size)) {
            return EIO;
        }
    }
    return 0;
}

int Fd(const fuse_file_info* fi) { return static_cast<int>(fi->fh); }

// The databases, not their shared index, which SQLite maps; the copy a database is rewritten into too.
void ReadPastTheCache(const char* path, fuse_file_info* fi) {
    fi->direct_io = EndsWith(path, ".vol") || EndsWith(path, ".db") || EndsWith(path, "-wal") || EndsWith(path, ".checking");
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
    if (const int error = Failure(path, Call::Read, offset, size); error != 0) return -error;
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
