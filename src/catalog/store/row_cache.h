#pragma once
// RowCache: what one Table keeps of its reads inside read transactions. The engine reads the
// same few rows, locates the same codes and counts the same filters again for every rule of
// every sash; with them kept, the store answers each of them once.
//
// It keeps
//   rows     by rowid: a row's values as read, every field or only those marked in Row::read;
//   answers  by query (AnswerKey: the SQL text and its parameters): the integers of the first
//            column of its result (rowids, or a count), when there are at most kLongestAnswer.
//
// Everything kept belongs to one State: the table's write generation and the store's snapshot
// (database_core.h). SetState makes a state current and drops whatever was kept under another,
// so a write to the table through this connection, an undone write transaction and a change
// by another connection (seen when the next read transaction begins) each drop what the table
// kept; nothing else does. Rows and answers are at most kLimit each; a full map is dropped as a
// whole.
//
// The cache knows neither SQL nor transactions: the Table fills it and decides when it may be
// used (only while a ReadTransaction is open, DatabaseCore::KeepsReads).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/store/field_value.h"

namespace dvk {

class RowCache {
public:
    struct Row {
        std::vector<FieldValue> values;  // one per field; a field not read holds no value
        std::vector<char> read;          // per field whether it was read; empty: every field
    };
    struct State {
        uint64_t generation = 0;
        uint64_t snapshot = 0;
        bool operator==(const State&) const = default;
    };

    static constexpr size_t kLimit = 4096;
    static constexpr size_t kLongestAnswer = 1024;

    // Makes state the current one; what was kept under another state is dropped.
    void SetState(State state);

    // The row kept for rowid, or nullptr.
    const Row* FindRow(int64_t rowid) const;
    // The same, shared: a table shows a kept row in place, and the row stays as long as it is
    // shown, even when the cache drops it.
    std::shared_ptr<const Row> ShareRow(int64_t rowid) const;
    // Keeps a row; a row already kept for rowid stays as it is.
    void KeepRow(int64_t rowid, Row row);
    // A kept row read again with every field replaces what was kept of it, in place (whoever
    // shows it sees it whole); a row not kept stays so.
    void CompleteRow(int64_t rowid, const std::vector<FieldValue>& values);

    // The answer kept for a query, or nullptr.
    const std::vector<int64_t>* FindAnswer(std::string_view key) const;
    // The same, with the place where the row of its first rowid is remembered once a table
    // has shown it (empty until then), so that showing it again needs no second lookup.
    struct Answer {
        std::vector<int64_t> rowids;
        std::shared_ptr<const Row> first;
    };
    Answer* FindAnswerEntry(std::string_view key);
    // Keeps an answer unless it is longer than kLongestAnswer; returns it, or nullptr.
    Answer* KeepAnswer(std::string_view key, std::vector<int64_t> answer);
    // The key of a query: its SQL text, and every parameter's kind and exact value. A table
    // may key the queries it plans itself otherwise (table.cpp); such keys begin with a byte
    // no SQL text begins with.
    static std::string AnswerKey(const std::string& sql, const std::vector<FieldValue>& params);
    // Appends a parameter's kind and exact value to a key.
    static void AppendParam(std::string& key, const FieldValue& param);

private:
    // Answers are found by a view of a key the table built in a buffer of its own.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };

    State state_;
    std::unordered_map<int64_t, std::shared_ptr<Row>> rows_;
    std::unordered_map<std::string, Answer, KeyHash, std::equal_to<>> answers_;
};

}  // namespace dvk
