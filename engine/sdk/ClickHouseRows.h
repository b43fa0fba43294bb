#pragma once
// Turns the analytics sink's lines into rows of the column store's events table (one JSON
// object a row, for its JSONEachRow input): the UTC time split into a DateTime text and its
// milliseconds, the payload as its JSON text. The table's columns are scripts/analytics/schema.sql.

#include <string>
#include <string_view>

namespace engine::sdk {

// Appends the row and a newline to `rows`; false, with nothing appended, for a line that is no
// JSON object. A line written before lines had ids gets one made from its text, so sending it
// twice still gives one row.
bool AppendClickHouseRow(std::string_view line, std::string& rows);

// A table name that can go into the insert statement as it is: a plain identifier, optionally
// after a database name and a dot. Nothing else may ever reach the statement.
bool IsPlainTableName(std::string_view table);

}  // namespace engine::sdk
