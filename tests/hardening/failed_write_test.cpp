// Saves whose write fails part-way: the save reports a FileError, the old file survives
// whole, and no temporary file is left behind. Two ways to make a write fail: a file-size
// limit in a child process (write() fails with EFBIG once SIGXFSZ is ignored), which works
// for every user, and a real full disk, a tiny tmpfs mounted in a private mount namespace
// of a child, when the test runs as root and may mount.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "SaveSets.h"
#include "engine/services/Files.h"
#include "support/Harness.h"

namespace {

constexpr int oldSet = 3;
constexpr int newSet = 4;

// Tries to save value set newSet with every saver; returns what went otherwise than
// expected. Savers whose file is no larger than roomFor bytes may succeed; the others must
// throw FileError and keep value set oldSet.
std::string saveAgainst(hardening::SaveWorld& world, const std::vector<std::uintmax_t>& sizes, std::uintmax_t roomFor) {
    hardening::Savers savers(world.runtime);
    savers.set(newSet);
    std::string problems;
    for (int saver = 0; saver < 5; ++saver) {
        const bool fits = sizes[saver] <= roomFor;
        bool failed = false;
        try {
            savers.save(saver);
        } catch (const engine::FileError&) {
            failed = true;
        }
        const std::string name = hardening::saveNames[saver];
        if (!fits && !failed) problems += name + ": the save did not report the failed write; ";
        if (!hardening::holdsSet(world.runtime, saver, fits ? newSet : oldSet))
            problems += name + ": the file does not hold the " + (fits ? "new" : "old") + " record; ";
    }
    if (const int stray = hardening::strayFiles(world.runtime)) problems += std::to_string(stray) + " files left behind; ";
    return problems;
}

std::vector<std::uintmax_t> writeOldSet(hardening::SaveWorld& world) {
    hardening::Savers savers(world.runtime);
    savers.set(oldSet);
    savers.saveAll();
    std::vector<std::uintmax_t> sizes;
    for (int saver = 0; saver < 5; ++saver) sizes.push_back(std::filesystem::file_size(hardening::filePath(world.runtime, saver)));
    return sizes;
}

TEST(FailedWrites, AFileSizeLimitMidWriteLeavesTheOldFiles) {
    const std::string folder = support::tempFolder();
    hardening::SaveWorld world(folder);
    const auto sizes = writeOldSet(world);
    // The limit cuts each file at its first byte, inside its header, and one byte short.
    std::vector<std::uintmax_t> limits = {0, 1, 17};
    for (const auto size : sizes) limits.push_back(size - 1);
    for (const auto limit : limits) {
        const std::string report = hardening::inChild([&] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit cap{limit, limit};
            if (::setrlimit(RLIMIT_FSIZE, &cap) != 0) return std::string("cannot set the limit");
            return saveAgainst(world, sizes, limit);
        });
        EXPECT_EQ(report, "") << "with files limited to " << limit << " bytes";
        // Rewrite the old set: a file that fitted under the limit now holds the new one.
        writeOldSet(world);
    }
}

TEST(FailedWrites, AFullDiskLeavesTheOldFilesAndSavingWorksOnceThereIsRoom) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root; the file-size test covers failed writes";
    const std::string mountPoint = support::tempFolder();
    const std::string report = hardening::inChild([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
            return std::string("skip: ") + std::strerror(errno);
        const std::string data = mountPoint + "/data";
        ::mkdir(data.c_str(), 0755);
        hardening::SaveWorld world(data);
        const auto sizes = writeOldSet(world);
        // Fill the disk to the last byte.
        const std::string filler = mountPoint + "/filler";
        {
            std::ofstream out(filler, std::ios::binary);
            const std::vector<char> block(4096, 'x');
            while (out.write(block.data(), block.size())) out.flush();
        }
        std::string problems = saveAgainst(world, sizes, 0);
        std::filesystem::remove(filler);
        hardening::Savers savers(world.runtime);
        savers.set(newSet);
        savers.saveAll();
        for (int saver = 0; saver < 5; ++saver)
            if (!hardening::holdsSet(world.runtime, saver, newSet))
                problems += std::string(hardening::saveNames[saver]) + ": not saved once there was room; ";
        ::umount(mountPoint.c_str());
        return problems;
    });
    if (report.rfind("skip: ", 0) == 0) GTEST_SKIP() << "cannot mount a tmpfs (" << report.substr(6) << ")";
    EXPECT_EQ(report, "");
}

}  // namespace
