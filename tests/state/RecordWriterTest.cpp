// Saves written off the frame thread: the newest record wins, waiting means written, and a kill
// at any moment leaves a complete save on disk (the last or the one before).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/platform/SaveStore.h"
#include "src/state/RecordWriter.h"
#include "src/state/SaveSceneDomain.h"
#include "tests/support/TempFolder.h"

namespace {

gh::SaveSettings Settings(const std::filesystem::path& folder) {
    gh::SaveSettings s;
    s.folder = folder;
    s.password = "writer test";
    s.iterations = 1000;
    return s;
}

// A record whose two marks must always agree: a torn or mixed write would show.
gh::Json Record(int n) {
    SaveSceneDomain root;
    GameDataDomain map;
    map.currency.money = std::to_string(n) + "000";
    for (int id = 1; id <= 200; ++id) map.taskDoneList.push_back(id);
    root.sceneDomainDict.emplace(1, map);
    root.pelinBuildID = n;
    return gh::ToJson(root);
}

int Mark(const SaveSceneDomain& root) {
    EXPECT_EQ(root.sceneDomainDict.at(1).currency.money, std::to_string(root.pelinBuildID) + "000");
    return root.pelinBuildID;
}

const std::string kType = gh::JsonTypeName<SaveSceneDomain>();

TEST(RecordWriterTest, WaitingMeansTheNewestRecordIsOnDisk) {
    gh::test::TempFolder folder;
    RecordWriter writer;
    for (int n = 1; n <= 50; ++n) writer.Submit(Settings(folder.Path()), "ghvn", "qorv123", kType, Record(n));
    writer.Wait();
    EXPECT_FALSE(writer.Busy());
    gh::SaveStore store(Settings(folder.Path()));
    EXPECT_EQ(Mark(store.Load<SaveSceneDomain>("ghvn", "qorv123").value()), 50);
    const RecordWriter::Results r = writer.Take();
    EXPECT_EQ(r.failed, 0u);
    EXPECT_EQ(r.written + r.replaced, 50u);
    EXPECT_GE(r.written, 1u);
    EXPECT_EQ(writer.Peek().written, 0u);  // taken
}

TEST(RecordWriterTest, OtherKeysOfTheFileStay) {
    gh::test::TempFolder folder;
    gh::SaveStore store(Settings(folder.Path()));
    store.Save<std::string>("ghvn", "FileName", "ghvn");
    RecordWriter writer;
    writer.Submit(Settings(folder.Path()), "ghvn", "qorv123", kType, Record(3));
    writer.Wait();
    EXPECT_EQ(store.Load<std::string>("ghvn", "FileName"), "ghvn");
    EXPECT_EQ(Mark(store.Load<SaveSceneDomain>("ghvn", "qorv123").value()), 3);
}

TEST(RecordWriterTest, ASnapshotSharesNothingWithTheLiveRecord) {
    SaveSceneDomain root;
    for (int n : {1, 2}) root.sceneDomainDict.emplace(n, GameDataDomain{});
    ItemShopDomain item;
    item.idK = 3;
    item.lv = 2.0f;
    root.sceneDomainDict.at(1).shopDict->emplace(3, item);
    root.ShareShopDict();
    const SaveSceneDomain copy = root.Snapshot();
    const auto& copied = copy.sceneDomainDict.at(1).shopDict;
    EXPECT_EQ(copied, copy.sceneDomainDict.at(2).shopDict);  // still one table for both maps
    EXPECT_NE(copied, root.sceneDomainDict.at(1).shopDict);
    root.sceneDomainDict.at(1).shopDict->at(3).lv = 9.0f;
    root.sceneDomainDict.at(1).currency.money = "1";
    EXPECT_EQ(copied->at(3).lv, 2.0f);
    EXPECT_EQ(copy.sceneDomainDict.at(1).currency.money, "20000");
}

// The writer in a child process is killed at a random moment while it saves again and again;
// the file left behind always reads as one whole save.
TEST(RecordWriterTest, AKillAtAnyMomentLeavesACompleteSave) {
    gh::test::TempFolder folder;
    {
        RecordWriter first;
        first.Submit(Settings(folder.Path()), "ghvn", "qorv123", kType, Record(1));
        first.Wait();
    }
    std::mt19937 random(20260101);
    int lastSeen = 1;
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RecordWriter writer;
            for (int n = lastSeen + 1;; ++n) {
                writer.Submit(Settings(folder.Path()), "ghvn", "qorv123", kType, Record(n));
                if (n % 3 == 0) writer.Wait();
                if (n > lastSeen + 100000) _exit(0);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 60));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        gh::SaveStore store(Settings(folder.Path()));
        std::optional<SaveSceneDomain> saved;
        ASSERT_NO_THROW(saved = store.Load<SaveSceneDomain>("ghvn", "qorv123")) << "round " << round;
        ASSERT_TRUE(saved.has_value());
        const int mark = Mark(*saved);
        EXPECT_GE(mark, lastSeen) << "round " << round;
        lastSeen = mark;
    }
}

}  // namespace
