#pragma once
// The SQLite baseline's connection and statement, closed and finalised when they go out of
// scope. Rows are read through the raw handle (sqlite3_column_*).

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace qx::bench {

class SqliteDb {
 public:
  // Opens the database read-write, creating it when it is missing.
  explicit SqliteDb(const std::string& path);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  bool Ok() const { return ok_; }
  bool Exec(const char* sql);
  sqlite3* Handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

class SqliteStatement {
 public:
  SqliteStatement(const SqliteDb& db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool Ok() const { return stmt_ != nullptr; }
  // Binds a text parameter (1-based), copied by SQLite.
  bool Bind(int index, std::string_view text);
  // sqlite3_step: SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  bool Reset();
  sqlite3_stmt* Handle() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace qx::bench
