// Preference store throughput on a real SQLite file in a temp folder: every
// write outside a transaction is a full commit. items_per_second counts
// single writes or reads; the committed writes should stay above 20k/s.

#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/ScratchDirectory.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kKeyCount = 1000;
constexpr int kWritesPerTransaction = 100;

class SqliteStoreBench : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        directory_ = std::make_unique<engine::test::ScratchDirectory>();
        store_ = engine::openSqlitePreferenceStore(directory_->file("prefs.sqlite"));
        keys_.clear();
        for (int i = 0; i < kKeyCount; ++i) keys_.push_back("garage.car" + std::to_string(i) + ".upgrade");
    }
    void TearDown(const benchmark::State&) override {
        store_.reset();
        directory_.reset();
    }

protected:
    const std::string& key(std::size_t i) const { return keys_[i % keys_.size()]; }

    std::unique_ptr<engine::test::ScratchDirectory> directory_;
    std::unique_ptr<engine::PreferenceStore> store_;
    std::vector<std::string> keys_;
};

BENCHMARK_DEFINE_F(SqliteStoreBench, CommittedSetInt)(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        store_->setInt(key(i), static_cast<int>(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_DEFINE_F(SqliteStoreBench, CommittedSetString)(benchmark::State& state) {
    const std::string value = "Дрифт-король 🏎️ рекорд";
    std::size_t i = 0;
    for (auto _ : state) store_->setString(key(i++), value);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_DEFINE_F(SqliteStoreBench, GetInt)(benchmark::State& state) {
    {
        engine::PreferenceTransaction fill(*store_);
        for (int i = 0; i < kKeyCount; ++i) store_->setInt(key(i), i);
        fill.commit();
    }
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store_->getInt(key(i++)));
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_DEFINE_F(SqliteStoreBench, TransactionBatchedSetInt)(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        engine::PreferenceTransaction batch(*store_);
        for (int n = 0; n < kWritesPerTransaction; ++n, ++i) store_->setInt(key(i), static_cast<int>(i));
        batch.commit();
    }
    state.SetItemsProcessed(state.iterations() * kWritesPerTransaction);
}

// One session of the game against its profile: opened, one value written,
// closed (the close folds the log back into the file). range(0) 1 starts
// from no file at all, as a new player does; 0 reopens the same profile.
void BM_ProfileSession(benchmark::State& state) {
    const bool fresh = state.range(0) != 0;
    engine::test::ScratchDirectory directory;
    const std::string file = directory.file("profile.sqlite");
    int coins = 0;
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
            state.ResumeTiming();
        }
        auto store = engine::openSqlitePreferenceStore(file);
        store->setInt("coins", ++coins);
        store.reset();
    }
}
BENCHMARK(BM_ProfileSession)->ArgName("fresh")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Wall-clock rates: a commit's cost is mostly system calls, which CPU time
// only partly sees.
BENCHMARK_REGISTER_F(SqliteStoreBench, CommittedSetInt)->UseRealTime();
BENCHMARK_REGISTER_F(SqliteStoreBench, CommittedSetString)->UseRealTime();
BENCHMARK_REGISTER_F(SqliteStoreBench, GetInt)->UseRealTime();
BENCHMARK_REGISTER_F(SqliteStoreBench, TransactionBatchedSetInt)->UseRealTime();

}  // namespace
