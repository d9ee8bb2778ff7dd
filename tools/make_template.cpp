// Build-time tool: creates a fresh SQLite database from one or more SQL scripts.
//   corvina_make_template OUT.db SCRIPT.sql [SCRIPT.sql ...]
// The output is written beside its final name and renamed into place, so a failed run never
// leaves a half-built template behind.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.db SCRIPT.sql...\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const std::string tmp = out + ".part";
    std::remove(tmp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s\n", tmp.c_str());
        return 1;
    }
    int rc = 0;
    for (int i = 2; i < argc && rc == 0; ++i) {
        std::ifstream in(argv[i]);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            rc = 1;
            break;
        }
        std::stringstream text;
        text << in.rdbuf();
        char* message = nullptr;
        if (sqlite3_exec(db, text.str().c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", argv[i], message ? message : "unknown error");
            sqlite3_free(message);
            rc = 1;
        }
    }
    if (sqlite3_close(db) != SQLITE_OK)
        rc = 1;
    if (rc == 0 && std::rename(tmp.c_str(), out.c_str()) != 0)
        rc = 1;
    if (rc != 0)
        std::remove(tmp.c_str());
    return rc;
}
