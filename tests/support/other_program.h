#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace testing_support {

// A raw connection, as another program would hold the store's file. Header only, so the test
// support library needs no SQLite of its own: only the tests that use it link SQLite.
class OtherProgram {
  public:
    explicit OtherProgram(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~OtherProgram() { sqlite3_close(db_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    int Exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace testing_support
