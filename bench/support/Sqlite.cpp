/*
 * Thin owners of a SQLite connection and a prepared statement that release their handles in their
 * destructors. Failures show up as false results, Ok() and error codes, never as exceptions.
 */
#include "support/Sqlite.h"

namespace qx::bench {

SqliteDb::SqliteDb(const std::string& path) {
  // Only SQLITE_OK counts as open; db_ can be set even when opening fails, and the destructor
  // closes it.
  ok_ = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK;
}

SqliteDb::~SqliteDb() {
  // sqlite3_close also accepts a null handle.
  sqlite3_close(db_);
}

bool SqliteDb::Exec(const char* sql) {
  return ok_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqliteStatement::SqliteStatement(const SqliteDb& db, const char* sql) {
  // Prepares only on an open connection; any failure leaves stmt_ null and Ok() false.
  if (db.Ok()) sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt_, nullptr);
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(stmt_);
}

bool SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text before returning, so the viewed string may end
  // right after the call.
  return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_TRANSIENT) == SQLITE_OK;
}

int SqliteStatement::Step() {
  return sqlite3_step(stmt_);
}

bool SqliteStatement::Reset() {
  // sqlite3_reset keeps the bound values; only a new Bind replaces them.
  return sqlite3_reset(stmt_) == SQLITE_OK;
}

}  // namespace qx::bench
