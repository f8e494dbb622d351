// Build tool: makes an empty logbook database from the schema file.
//   vumo_make_logbook <schema.sql> <file>
// The file is one of the build's own (the templates that the program and the
// tests copy), never the diver's logbook, which the build does not touch. The
// database is made in a temporary file beside the target and moved into place
// in one step, so an interrupted build never leaves a half-made database behind.

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <schema.sql> <file>\n", argv[0]);
        return 2;
    }
    const char* schemaFile = argv[1];
    const std::string target = argv[2];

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

    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", target.c_str(), std::strerror(errno));
        unlink(temporary.c_str());
        return 1;
    }
    return 0;
}
