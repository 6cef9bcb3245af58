#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "catalog/import/paradox_fields.h"
#include "catalog/import/source_write.h"
#include "catalog/import/table_source.h"
#include "common/error.h"
#include "common/system_error.h"
#include "common/text.h"

namespace dvk {
namespace {

constexpr size_t kNoColumn = static_cast<size_t>(-1);

// The header bytes pxlib keeps up to date when it adds a record: the record count, the
// block counts and links, and the autoincrement counter. pxlib writes the whole header from
// what it understood of it; every other byte is put back as the file had it.
constexpr std::pair<size_t, size_t> kCountedHeaderBytes[] = {{0x06, 0x12}, {0x49, 0x4D}};

class ParadoxRewrite {
public:
    ParadoxRewrite(const std::filesystem::path& file, const RowWrite& w)
        : where_(SourceName(file, *w.Def)), w_(w) {
        if (const std::string fault = CheckParadoxHeader(file); !fault.empty())
            Fail("файл поврежден или обрезан: " + fault);
        fp_.reset(std::fopen(file.c_str(), "r+b"));
        if (!fp_)
            Fail(std::string("файл нельзя открыть для записи (") + SystemErrorText(errno) + ")");
        if (!px_.doc || PX_open_fp(px_.doc, fp_.get()) < 0)
            Fail("файл не читается как таблица Paradox (" + px_.lastError + ")");
        try {
            columns_ = ParadoxColumns(px_.doc);
        } catch (const Error& e) {
            Fail(e.what());
        }
        keyed_ = px_.doc->px_head->px_filetype == pxfFileTypIndexDB;
        headerSize_ = static_cast<size_t>(px_.doc->px_head->px_headersize);
        record_.assign(static_cast<size_t>(PX_get_recordsize(px_.doc)), 0);
        for (size_t i = 0; i < w.Fields.size(); ++i) {
            place_.push_back(ColumnOf(w.Fields[i].Name));
            if (place_.back() == kNoColumn && !SameStoredValue(w.Fields[i], {}, w.Row[i]))
                Fail("поле [" + w.Fields[i].Name + "] отсутствует в файле, его значение не " +
                     "может быть записано");
        }
    }

    void Write() {
        if (w_.Adds()) {
            if (keyed_)
                Fail("в таблицу с ключом записи не добавляются: индекс таблицы программа не ведет");
            Add();
        } else {
            Update();
        }
        if (std::fflush(fp_.get()) != 0 || ::fsync(::fileno(fp_.get())) != 0)
            Fail(std::string("ошибка записи (") + SystemErrorText(errno) + ")");
    }

private:
    struct FileClose {
        void operator()(FILE* f) const { std::fclose(f); }
    };

    [[noreturn]] void Fail(const std::string& reason) const { throw Error(where_ + ": " + reason); }

    size_t ColumnOf(std::string_view name) const {
        for (size_t c = 0; c < columns_.size(); ++c)
            if (columns_[c].Readable && SameTextCI(columns_[c].Field.Name, name)) return c;
        return kNoColumn;
    }

    FieldValue Read(size_t field) {
        if (place_[field] == kNoColumn) return FieldValue();
        try {
            return ReadParadoxValue(px_.doc, record_.data(), columns_[place_[field]]);
        } catch (const Error&) {
            return FieldValue();  // a damaged value is overwritten when the edit changes it
        }
    }

    // Puts the fields that change into record_; every other byte stays.
    void Patch(const std::vector<FieldValue>* before) {
        for (size_t i = 0; i < w_.Fields.size(); ++i) {
            if (place_[i] == kNoColumn) continue;
            if (before && SameStoredValue(w_.Fields[i], (*before)[i], w_.Row[i])) continue;
            try {
                WriteParadoxValue(px_.doc, record_.data(), columns_[place_[i]], w_.Row[i]);
            } catch (const Error& e) {
                Fail("поле [" + w_.Fields[i].Name + "]: " + e.what());
            }
        }
    }

    bool Holds(const std::vector<FieldValue>& key) {
        for (size_t k = 0; k < w_.FindBy.size(); ++k) {
            size_t f = 0;
            while (f < w_.Fields.size() && !SameTextCI(w_.Fields[f].Name, w_.FindBy[k])) ++f;
            if (f == w_.Fields.size() || !SameStoredValue(w_.Fields[f], Read(f), key[k]))
                return false;
        }
        return true;
    }

    void Update() {
        const int records = PX_get_num_records(px_.doc);
        pxdatablockinfo_t info{};
        int found = -1;
        for (int r = 0; r < records && found < 0; ++r) {
            int deleted = 0;
            if (!PX_get_record2(px_.doc, r, record_.data(), &deleted, &info))
                Fail("запись " + std::to_string(r + 1) + " не читается (" + px_.lastError + ")");
            if (Holds(w_.OldKey)) found = r;
        }
        if (found < 0) Fail("запись не найдена (файл мог быть изменен на другом рабочем месте)");
        std::vector<FieldValue> before;
        for (size_t i = 0; i < w_.Fields.size(); ++i) before.push_back(Read(i));
        if (keyed_)
            for (const std::string& k : w_.Def->Key)
                for (size_t i = 0; i < w_.Fields.size(); ++i)
                    if (SameTextCI(w_.Fields[i].Name, k) &&
                        !SameStoredValue(w_.Fields[i], before[i], w_.Row[i]))
                        Fail("поле ключа [" + k +
                             "] не изменяется: индекс таблицы программа не ведет");
        Patch(&before);
        WriteAt(info.recordpos, record_);
    }

    // pxlib finds the free slot and keeps the blocks and counts; the record it writes is
    // blank (pxlib's own conversion writes fixed-point numbers with the wrong decimals), and is
    // then overwritten with the row.
    void Add() {
        Patch(nullptr);
        // A table that may be added to is a small one: all of it is kept, so that a failure
        // half-way leaves the file as it was.
        std::fseek(fp_.get(), 0, SEEK_END);
        const long size = std::ftell(fp_.get());
        const std::vector<char> whole = ReadAt(0, static_cast<size_t>(size));
        try {
            Insert(std::vector<char>(whole.begin(), whole.begin() + headerSize_));
        } catch (const Error&) {
            PX_close(px_.doc);  // writes out the block pxlib holds, before it is undone
            WriteAt(0, whole);
            if (std::fflush(fp_.get()) == 0) (void)::ftruncate(::fileno(fp_.get()), size);
            throw;
        }
    }

    void Insert(const std::vector<char>& header) {
        std::vector<pxval_t> values(columns_.size());
        std::vector<pxval_t*> pointers;
        for (pxval_t& v : values) {
            v.isnull = 1;
            pointers.push_back(&v);
        }
        const int recno = PX_insert_record(px_.doc, pointers.data());
        if (recno < 0) Fail("запись не добавлена (" + px_.lastError + ")");
        std::vector<char> written(record_.size());
        pxdatablockinfo_t info{};
        int deleted = 0;
        if (!PX_get_record2(px_.doc, recno, written.data(), &deleted, &info) ||
            std::any_of(written.begin(), written.end(), [](char c) { return c != 0; }))
            Fail("добавленная запись не найдена в файле");
        // pxlib keeps the block it wrote in memory until it is closed.
        PX_close(px_.doc);
        WriteAt(info.recordpos, record_);
        std::vector<char> merged = header;
        const std::vector<char> now = ReadAt(0, headerSize_);
        for (const auto& [from, to] : kCountedHeaderBytes)
            std::copy(now.begin() + from, now.begin() + to, merged.begin() + from);
        WriteAt(0, merged);
    }

    std::vector<char> ReadAt(long pos, size_t size) {
        std::vector<char> bytes(size);
        if (std::fseek(fp_.get(), pos, SEEK_SET) != 0 ||
            std::fread(bytes.data(), 1, size, fp_.get()) != size)
            Fail("ошибка чтения");
        return bytes;
    }

    void WriteAt(long pos, const std::vector<char>& bytes) {
        if (std::fseek(fp_.get(), pos, SEEK_SET) != 0 ||
            std::fwrite(bytes.data(), 1, bytes.size(), fp_.get()) != bytes.size())
            Fail(std::string("ошибка записи (") + SystemErrorText(errno) + ")");
    }

    std::string where_;
    const RowWrite& w_;
    std::unique_ptr<FILE, FileClose> fp_;  // declared before px_: pxlib lets go of it first
    ParadoxDoc px_;
    std::vector<ParadoxColumn> columns_;
    std::vector<size_t> place_;  // per field of the row, its column, or kNoColumn
    std::vector<char> record_;
    size_t headerSize_ = 0;
    bool keyed_ = false;
};

}  // namespace

void WriteParadoxRow(const std::filesystem::path& file, const RowWrite& write) {
    ParadoxRewrite(file, write).Write();
}

}  // namespace dvk
