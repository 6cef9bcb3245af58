/*
 * Serializes positions to a byte string headed by a signature, the current file version and a
 * count, followed by each position's own Write. ReadPositions checks the same header and rebuilds
 * each position linked to the receiving order. AppendNumbered then inserts the read positions at
 * the order's end with fresh position numbers.
 */
#include "ui/position_transfer.h"

#include <cstdio>

#include "common/error.h"
#include "common/memory_stream.h"
#include "common/value_codec.h"
#include "documents/order.h"
#include "model/file_versions.h"

namespace dvk {
namespace {

constexpr const char* kSignature = "Dorvani Positions";

std::string FormatPosNo(int number) {
    char text[16];
    // %.3d pads to at least three digits: 7 gives "007", while 1234 stays "1234".
    std::snprintf(text, sizeof text, "%.3d", number);
    return text;
}

}  // namespace

std::string WritePositions(const std::vector<const TdvkConstruction*>& positions) {
    TSpecStream s;
    WriteString(s, kSignature);
    WriteString(s, std::string(kCurrentFileVersion));
    WriteInt(s, static_cast<int32_t>(positions.size()));
    for (const TdvkConstruction* p : positions) p->Write(s);
    return s.Bytes();
}

std::vector<std::unique_ptr<TdvkConstruction>> ReadPositions(const std::string& bytes,
                                                             TdvkOrder& order) {
    TSpecStream s(bytes);
    s.SetPrompt(&order.GetPrompt());
    if (ReadString(s) != kSignature) throw Error("Буфер обмена не содержит позиций заказа");
    // Written by this program, so never older; a newer one is not understood.
    if (ReadString(s) != kCurrentFileVersion)
        throw Error("Позиции скопированы более новой версией программы");
    const int32_t count = ReadInt(s);
    // A count larger than the whole byte length can only come from damaged data; rejecting it
    // bounds the loop before any position is built.
    if (count < 0 || static_cast<size_t>(count) > bytes.size())
        throw Error("Неверное число позиций в буфере обмена");
    std::vector<std::unique_ptr<TdvkConstruction>> out;
    for (int32_t i = 0; i < count; ++i) {
        auto p = std::make_unique<TdvkConstruction>(&order);
        p->Read(s, kCurrentFileVersion);
        out.push_back(std::move(p));
    }
    EnsureComplete(s);
    return out;
}

int AppendNumbered(TdvkOrder& order, std::vector<std::unique_ptr<TdvkConstruction>> positions) {
    const int first = order.Count();
    for (auto& p : positions) {
        // Each number is taken from the count before that insert, so appending two positions to an
        // order of 3 numbers them "004" and "005".
        p->PosNo = FormatPosNo(order.Count() + 1);
        order.Insert(order.Count(), std::move(p));
    }
    // first is where the first appended position landed; for an empty vector it is the unchanged
    // Count().
    return first;
}

}  // namespace dvk
