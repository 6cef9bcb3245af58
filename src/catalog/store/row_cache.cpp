/*
 * Keeps what one table has read inside read transactions: rows by rowid and first-column answers
 * by a key built from the SQL text and its parameters. Rows are held through shared_ptr, so a row
 * a table is showing outlives a clear of the map. SetState guards both maps and clears them on any
 * change of generation or snapshot. KeepRow and KeepAnswer each drop their whole map once it
 * reaches kLimit.
 */
#include "catalog/store/row_cache.h"

#include <charconv>
#include <cstdio>
#include <utility>

namespace dvk {

// A parameter in a key: its kind and an exact text of its value.
void RowCache::AppendParam(std::string& key, const FieldValue& p) {
    // Each parameter begins with a separator byte and a digit for its kind, so the integer 5 and
    // the text "5" give different keys.
    key += '\x1f';
    key += static_cast<char>('0' + static_cast<int>(p.GetKind()));
    switch (p.GetKind()) {
        case FieldValue::Kind::Money:
            key += std::to_string(p.AsMoney().Units());
            break;
        case FieldValue::Kind::Date: {
            char buf[32];
            // %.17g prints enough digits that two different doubles never print alike, so dates a
            // fraction of a second apart key apart.
            std::snprintf(buf, sizeof buf, "%.17g", p.AsFloat());
            key += buf;
            break;
        }
        case FieldValue::Kind::Text:
            key += p.Text();
            break;
        case FieldValue::Kind::Integer: {
            char buf[24];
            const auto end = std::to_chars(buf, buf + sizeof buf, p.AsInteger()).ptr;
            key.append(buf, end);
            break;
        }
        default:
            key += p.AsString();  // floats in their shortest exact form
    }
}

void RowCache::SetState(State state) {
    // Setting the state already current keeps everything; only a differing generation or snapshot
    // clears.
    if (state == state_) return;
    rows_.clear();
    answers_.clear();
    state_ = state;
}

const RowCache::Row* RowCache::FindRow(int64_t rowid) const {
    const auto it = rows_.find(rowid);
    return it == rows_.end() ? nullptr : it->second.get();
}

std::shared_ptr<const RowCache::Row> RowCache::ShareRow(int64_t rowid) const {
    const auto it = rows_.find(rowid);
    return it == rows_.end() ? nullptr : it->second;
}

void RowCache::KeepRow(int64_t rowid, Row row) {
    // A full map is cleared before the insert, so the row after 4096 starts a map of one; rows
    // still shown live on through their shared_ptr.
    if (rows_.size() >= kLimit) rows_.clear();
    // An existing entry is not replaced, so a partly read row is widened only through CompleteRow.
    if (rows_.count(rowid)) return;
    rows_.emplace(rowid, std::make_shared<Row>(std::move(row)));
}

void RowCache::CompleteRow(int64_t rowid, const std::vector<FieldValue>& values) {
    const auto it = rows_.find(rowid);
    if (it == rows_.end()) return;
    // The shared Row is changed in place, so a table showing it through ShareRow sees every field;
    // an empty read marks every field as read.
    it->second->values = values;
    it->second->read.clear();
}

const std::vector<int64_t>* RowCache::FindAnswer(std::string_view key) const {
    const auto it = answers_.find(key);
    return it == answers_.end() ? nullptr : &it->second.rowids;
}

RowCache::Answer* RowCache::FindAnswerEntry(std::string_view key) {
    const auto it = answers_.find(key);
    return it == answers_.end() ? nullptr : &it->second;
}

RowCache::Answer* RowCache::KeepAnswer(std::string_view key, std::vector<int64_t> answer) {
    // An answer of more than 1024 rowids is not kept, and the caller gets nullptr.
    if (answer.size() > kLongestAnswer) return nullptr;
    if (answers_.size() >= kLimit) answers_.clear();
    // emplace does not overwrite: for a key already kept, the existing entry is returned and these
    // rowids are dropped.
    return &answers_.emplace(std::string(key), Answer{std::move(answer), nullptr}).first->second;
}

std::string RowCache::AnswerKey(const std::string& sql, const std::vector<FieldValue>& params) {
    std::string key = sql;
    for (const FieldValue& p : params) AppendParam(key, p);
    return key;
}

}  // namespace dvk
