#pragma once
// ContendedStore: a registry store that another workstation writes at the same time. A Find
// does not see the numbers of `unseen` once each (the other workstation committed them just
// after the lookup); with `changing` every Find sees its row changed once more since the
// previous Find; with `pauseAfterFind` this workstation is slow between looking a row up and
// acting on it, so that another's whole operation fits into the pause.
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "documents/registry_store.h"

namespace dvk::test {

class ContendedStore : public RegistryStore {
public:
    explicit ContendedStore(std::unique_ptr<RegistryStore> inner) : inner_(std::move(inner)) {}

    std::set<std::string> unseen;
    bool changing = false;
    std::chrono::milliseconds pauseAfterFind{0};

    std::string Place() const override { return inner_->Place(); }
    std::vector<RegistryRecord> ReadAll() override { return inner_->ReadAll(); }
    bool IsEmpty() override { return inner_->IsEmpty(); }
    bool ChangedElsewhere() override { return inner_->ChangedElsewhere(); }
    void Transact(const std::function<void(RegistryTransaction&)>& work) override {
        inner_->Transact([&](RegistryTransaction& tx) {
            Contended contended(*this, tx);
            work(contended);
        });
    }

private:
    class Contended : public RegistryTransaction {
    public:
        Contended(ContendedStore& store, RegistryTransaction& tx) : store_(store), tx_(tx) {}
        std::optional<RegistryRecord> Find(const std::string& number) override {
            if (store_.unseen.erase(number)) return std::nullopt;
            auto row = tx_.Find(number);
            if (row && store_.changing) row->Version += ++store_.changes_;
            std::this_thread::sleep_for(store_.pauseAfterFind);
            return row;
        }
        void Insert(const RegistryRecord& row) override { tx_.Insert(row); }
        void Update(const std::string& stored, const RegistryRecord& row) override {
            tx_.Update(stored, row);
        }
        void Remove(const std::string& stored) override { tx_.Remove(stored); }
        void Clear() override { tx_.Clear(); }

    private:
        ContendedStore& store_;
        RegistryTransaction& tx_;
    };

    std::unique_ptr<RegistryStore> inner_;
    long long changes_ = 0;
};

}  // namespace dvk::test
