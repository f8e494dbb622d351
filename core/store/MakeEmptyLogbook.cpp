// Build tool: makes an empty logbook database from the schema file.
//   vumo_make_logbook <schema.sql> <file>               makes <file>, replacing it
//   vumo_make_logbook --if-missing <schema.sql> <file>  makes <file> only where no
//                                                       file of that name exists
// The first form is for files of the build's own; the second for the program
// folder's dives.mdb, which is the diver's logbook once the program has run:
// an existing file is never opened, let alone replaced, truncated or written.
// Either way the database is made in a temporary file beside the target and
// moved into place in one step, so an interrupted build never leaves a
// half-made database behind, and a file that appears meanwhile is kept.

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool exists(const std::string& path) {
    struct stat st;
    // lstat: a dangling link still names a file the diver may mean.
    return lstat(path.c_str(), &st) == 0;
}

// Moves `from` to `to` unless `to` exists; true when moved.
bool moveIfMissing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    // File systems without the no-replace rename: a hard link also refuses an existing name.
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool ifMissing = argc == 4 && std::strcmp(argv[1], "--if-missing") == 0;
    if (argc != 3 && !ifMissing) {
        std::fprintf(stderr, "usage: %s [--if-missing] <schema.sql> <dives.mdb>\n", argv[0]);
        return 2;
    }
    const char* schemaFile = argv[ifMissing ? 2 : 1];
    const std::string target = argv[ifMissing ? 3 : 2];
    if (ifMissing && exists(target)) return 0;

    std::ifstream in(schemaFile);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", schemaFile);
        return 1;
    }
    std::stringstream schema;
    schema << in.rdbuf();

    std::string temporary = target + ".new-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        std::fprintf(stderr, "cannot create a temporary file beside %s: %s\n", target.c_str(), std::strerror(errno));
        return 1;
    }
    close(fd);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s: %s\n", temporary.c_str(), sqlite3_errmsg(db));
        sqlite3_close(db);
        unlink(temporary.c_str());
        return 1;
    }
    char* error = nullptr;
    if (sqlite3_exec(db, schema.str().c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "schema %s: %s\n", schemaFile, error ? error : "error");
        sqlite3_free(error);
        sqlite3_close(db);
        unlink(temporary.c_str());
        return 1;
    }
    sqlite3_close(db);
    chmod(temporary.c_str(), 0644);  // mkstemp makes it private to the owner

    if (ifMissing) {
        if (moveIfMissing(temporary, target)) {
            std::printf("Made the empty logbook %s\n", target.c_str());
            return 0;
        }
        const int why = errno;
        unlink(temporary.c_str());
        if (why == EEXIST) return 0;  // another build made it meanwhile: kept as it is
        std::fprintf(stderr, "cannot write %s: %s\n", target.c_str(), std::strerror(why));
        return 1;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", target.c_str(), std::strerror(errno));
        unlink(temporary.c_str());
        return 1;
    }
    return 0;
}
