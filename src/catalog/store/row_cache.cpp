#include "catalog/store/row_cache.h"

#include <cstdio>
#include <utility>

namespace dvk {
namespace {

// A parameter in a key: its kind and an exact text of its value.
void AppendKey(std::string& key, const FieldValue& p) {
    key += '\x1f';
    key += static_cast<char>('0' + static_cast<int>(p.GetKind()));
    switch (p.GetKind()) {
        case FieldValue::Kind::Money:
            key += std::to_string(p.AsMoney().Units());
            break;
        case FieldValue::Kind::Date: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.17g", p.AsFloat());
            key += buf;
            break;
        }
        default:
            key += p.AsString();  // floats in their shortest exact form
    }
}

}  // namespace

void RowCache::SetState(State state) {
    if (state == state_) return;
    rows_.clear();
    answers_.clear();
    state_ = state;
}

const RowCache::Row* RowCache::FindRow(int64_t rowid) const {
    const auto it = rows_.find(rowid);
    return it == rows_.end() ? nullptr : &it->second;
}

void RowCache::KeepRow(int64_t rowid, Row row) {
    if (rows_.size() >= kLimit) rows_.clear();
    rows_.emplace(rowid, std::move(row));
}

void RowCache::CompleteRow(int64_t rowid, const std::vector<FieldValue>& values) {
    const auto it = rows_.find(rowid);
    if (it != rows_.end()) it->second = {values, {}};
}

const std::vector<int64_t>* RowCache::FindAnswer(const std::string& key) const {
    const auto it = answers_.find(key);
    return it == answers_.end() ? nullptr : &it->second;
}

void RowCache::KeepAnswer(std::string key, std::vector<int64_t> answer) {
    if (answer.size() > kLongestAnswer) return;
    if (answers_.size() >= kLimit) answers_.clear();
    answers_.emplace(std::move(key), std::move(answer));
}

std::string RowCache::AnswerKey(const std::string& sql, const std::vector<FieldValue>& params) {
    std::string key = sql;
    for (const FieldValue& p : params) AppendKey(key, p);
    return key;
}

}  // namespace dvk
