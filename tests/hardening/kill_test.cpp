// Saves interrupted by SIGKILL: a child process saves all five files over and over with a
// new value set each time, and is killed at random moments. After every kill each file
// must load as one whole record of one value set, never a torn or mixed one.
//
// DROPSHAFT_KILL_ROUNDS sets the number of kills (default 50; e.g. 2000 for a long run).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "SaveSets.h"
#include "support/Harness.h"

namespace {

// What the saving child tells the test through shared memory.
struct Progress {
    std::atomic<int> started{0};
    std::atomic<int> saving{-1};  // the saver writing now, -1 between rounds of saves
    std::atomic<long> completed{0};
};

int killRounds() {
    const char* text = std::getenv("DROPSHAFT_KILL_ROUNDS");
    const int rounds = text ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : 50;
}

[[noreturn]] void saveForever(hardening::Savers& savers, Progress& progress, int firstSet) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    progress.started = 1;
    for (int k = firstSet;; ++k) {
        savers.set(k);
        savers.saveAll([&](int saver) { progress.saving = saver; });
        progress.saving = -1;
        ++progress.completed;
    }
}

TEST(CrashSafeSaves, AKilledSaveLeavesEveryFileAWholeRecord) {
    const std::string folder = support::tempFolder();
    hardening::SaveWorld world(folder);
    hardening::Savers savers(world.runtime);
    savers.set(1);
    const auto before = std::chrono::steady_clock::now();
    savers.saveAll();
    // Kills land anywhere in up to three rounds of saves, however fast the disk is.
    const auto roundTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before);
    const long spread = std::max<long>(3 * roundTime.count(), 1000);

    void* memory = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* progress = new (memory) Progress;

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    const int rounds = killRounds();
    int killsDuringASave = 0;
    for (int round = 0; round < rounds; ++round) {
        progress->started = 0;
        progress->saving = -1;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(savers, *progress, 2 + round * 100000);
        while (!progress->started) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, spread)(random)));
        killsDuringASave += progress->saving >= 0 ? 1 : 0;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving child ended by itself: " << status;
        for (int saver = 0; saver < 5; ++saver) {
            ASSERT_TRUE(hardening::loadedSet(world.runtime, saver))
                << "the " << hardening::saveNames[saver] << " file is torn after kill " << round << " (seed " << seed << ")";
        }
    }
    std::cout << rounds << " kills, " << killsDuringASave << " during a save, " << progress->completed
              << " rounds of five saves completed, " << hardening::strayFiles(world.runtime)
              << " temporary files left behind by killed saves\n";
    EXPECT_GT(progress->completed.load(), 0) << "the child never finished a round of saves";
    EXPECT_TRUE(rounds < 20 || killsDuringASave > 0) << "no kill landed inside a save";
    ::munmap(memory, sizeof(Progress));
}

}  // namespace
