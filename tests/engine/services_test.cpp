// Stored settings across a relaunch, a corrupt settings file, atomic file replacement, files
// that failed to load and are then written, JSON nesting, and the data folder's lock.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/services/DataFolder.h"
#include "engine/services/FileKeeper.h"
#include "engine/services/Files.h"
#include "engine/services/JsonDepth.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "support/Harness.h"

namespace {

// Exercises the engine's file services on real files in temporary folders. Small helpers plant and
// read files directly, without the engine, and the settings, file keeper, read and map calls or
// folder lock then run against them. Results are judged by the bytes left on disk, the log lines
// and the value returned or error thrown. Where a test needs a relaunch, a scope ends to destroy
// the first object before another is built on the same folder. Named pipes serve as files that
// exist but must be refused, since a plain open for reading would wait for a writer.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file that cannot be opened gives an empty string, so a missing file shows as a failed
// comparison.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isPipe(const std::string& path) {
    struct stat st {};
    // lstat looks at the path without opening it, so the check cannot block on the pipe, and a
    // link to a pipe does not count as one.
    return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

TEST(Settings, AbsentKeysReadZeroAndWrittenOnesSurviveARelaunch) {
    // The test does not make the config folder itself, so the values survive only if the settings
    // create it.
    const std::string folder = support::tempFolder() + "/config";
    engine::Log log;
    log.setEcho(false);
    {
        engine::Settings settings(folder, log);
        EXPECT_EQ(settings.getInt("person"), 0);
        settings.setInt("person", 1);
        settings.setInt("music", -3);
    }
    // The first object is gone, so the values can come from the disk alone.
    engine::Settings again(folder, log);
    EXPECT_EQ(again.getInt("person"), 1);
    EXPECT_EQ(again.getInt("music"), -3);
    EXPECT_EQ(again.getInt("sounds"), 0);
    // Neither a settings file that does not exist yet nor an absent key earns a warning.
    EXPECT_TRUE(log.lines().empty());
}

TEST(Settings, AFileThatIsNotJsonGivesOneWarningAndEmptySettings) {
    // A bad value costs its own key alone, so person is still 1 beside the bad music. Text refused
    // as a whole costs everything, so the deep one loses person although it comes first. An
    // integer that is too large counts as a bad value and reads as 0.
    const struct { const char* what; std::string text; std::size_t warnings; int person; } cases[] = {
        {"not json", "{person: 1", 1, 0},
        {"not an object", "[1, 2]", 1, 0},
        {"one bad value", R"({"person": 1, "music": "loud"})", 1, 1},
        {"too large an integer", R"({"person": 99999999999})", 1, 0},
        {"too deep", R"({"person": 1, "x": )" + std::string(100, '[') + "]", 1, 0},
    };
    for (const auto& c : cases) {
        const std::string folder = support::tempFolder();
        write(folder + "/settings.json", c.text);
        engine::Log log;
        log.setEcho(false);
        engine::Settings settings(folder, log);
        EXPECT_EQ(log.lines().size(), c.warnings) << c.what;
        EXPECT_EQ(settings.getInt("person"), c.person) << c.what;
    }
}

TEST(Settings, NumbersBeyondThirtyTwoBitsAreAllRefusedAlike) {
    // In order: 2^32; 2^64 - 1; one below the least signed 64-bit value, which fits no 64-bit
    // integer type; and 2^31, one above the largest signed 32-bit value.
    for (const char* number : {"4294967296", "18446744073709551615", "-9223372036854775809", "2147483648"}) {
        SCOPED_TRACE(number);
        const std::string folder = support::tempFolder();
        write(folder + "/settings.json", std::string(R"({"sounds": 1, "person": )") + number + "}");
        engine::Log log;
        log.setEcho(false);
        engine::Settings settings(folder, log);
        // Cutting 2^32 down to 32 bits would also give 0, so it is the log line below that tells a
        // refusal from a wrapped value.
        EXPECT_EQ(settings.getInt("person"), 0);
        // The refusal is per key: the good value in the same file is kept.
        EXPECT_EQ(settings.getInt("sounds"), 1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, "settings: " + folder + "/settings.json: \"person\" is not an integer; ignored");
    }
}

// A settings file that could not be used is kept as settings.json.bad by the first write
// (once); one that could not be read at all, a pipe here, is never replaced, and reading it
// does not wait for a writer.
// What the game writes, it reads back: a large file taken at start is rewritten compact, no
// larger than the reader takes, and a change that would take it past that is not written.
TEST(Settings, TheWriterNeverWritesAFileTheReaderWouldRefuse) {
    const std::string folder = support::tempFolder();
    const std::string file = folder + "/settings.json";
    std::string text = "{";
    // The keys hold 438,890 digits and each entry adds five more characters, so the compact text
    // is about 889,000 bytes, under the cap of 1,048,576. Line breaks, a two-space indent and a
    // space after each colon would add 360,000 and take it over.
    for (int i = 0; i < 90000; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i % 10);
    write(file, text + "}");
    engine::Log log;
    log.setEcho(false);
    {
        engine::Settings settings(folder, log);
        ASSERT_EQ(settings.getInt("89999"), 9);
        // The change forces a rewrite of the whole file, which is what the size check below
        // measures.
        settings.setInt("music", 1);
    }
    EXPECT_LE(std::filesystem::file_size(file), engine::Settings::maxFileBytes);
    {
        engine::Settings again(folder, log);
        EXPECT_EQ(again.getInt("music"), 1);
        EXPECT_EQ(again.getInt("89999"), 9);
    }
    EXPECT_EQ(log.lines().size(), 0u);

    // A file just under the cap: the change that would push it over lasts until the game quits.
    const std::string padding(engine::Settings::maxFileBytes - 10, 'p');
    // Braces, quotes, colon, value and newline add 7 to the padding, so the file is 3 bytes under
    // the cap. Adding ,"sounds":1 takes 11 more and passes it.
    write(file, "{\"" + padding + "\":1}\n");
    {
        engine::Settings settings(folder, log);
        settings.setInt("sounds", 1);
        // The refused write still changes the value in memory.
        EXPECT_EQ(settings.getInt("sounds"), 1);
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "settings: " + file + " would be larger than 1048576 bytes; not written; the change "
                                   "lasts until the game quits");
    // A new object sees what is on disk: the old file whole, without the new key.
    engine::Settings after(folder, log);
    EXPECT_EQ(after.getInt(padding), 1);
    EXPECT_EQ(after.getInt("sounds"), 0);
}

TEST(Settings, AFileThatFailedToLoadIsKeptOrLeftAlone) {
    const std::string folder = support::tempFolder();
    const std::string file = folder + "/settings.json";
    // The text breaks off in the middle of the object, so it cannot be parsed.
    write(file, "{\"music\": 1, \"sounds\": ");
    engine::Log log;
    log.setEcho(false);
    {
        engine::Settings settings(folder, log);
        settings.setInt("person", 1);
        // The second write meets a good file. Keeping a copy again would overwrite the .bad file
        // with the first write's output and lose the broken text.
        settings.setInt("sounds", 1);
    }
    EXPECT_EQ(readText(file + ".bad"), "{\"music\": 1, \"sounds\": ");
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const auto& l) { return l.text.find("kept it as ") != std::string::npos; }),
              1);
    // The replaced file loads normally again.
    EXPECT_EQ(engine::Settings(folder, log).getInt("sounds"), 1);

    const std::string pipeFolder = support::tempFolder();
    ASSERT_EQ(::mkfifo((pipeFolder + "/settings.json").c_str(), 0644), 0);
    // The log still holds the first half's lines, and the checks below count from zero.
    log.clear();
    engine::Settings settings(pipeFolder, log);
    settings.setInt("music", 1);
    // Two changes but one message: the refusal to replace is logged for the first alone, which
    // with the read warning makes two lines.
    settings.setInt("sounds", 1);
    EXPECT_EQ(settings.getInt("music"), 1);  // kept in memory
    EXPECT_TRUE(isPipe(pipeFolder + "/settings.json"));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "settings: cannot read " + pipeFolder +
                                       "/settings.json: not a regular file; starting with empty settings");
    EXPECT_EQ(log.lines()[1].text, "settings: " + pipeFolder +
                                       "/settings.json could not be read when it was loaded; it is not replaced; the "
                                       "change lasts until the game quits");
}

TEST(FileKeeper, ARejectedFileIsKeptOnceAndAnUnreadableOneIsNeverReplaced) {
    const std::string folder = support::tempFolder();
    engine::Log log;
    log.setEcho(false);
    engine::FileKeeper keeper;
    const std::string rejected = folder + "/rejected", tooLarge = folder + "/large", pipe = folder + "/pipe";
    write(rejected, "garbage");
    write(tooLarge, std::string(300, 'x'));
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // The file is readable and within the cap, so read succeeds; it is the caller who finds the
    // content bad and reports it through rejected.
    ASSERT_TRUE(keeper.read(rejected, 100));
    keeper.rejected(rejected);
    // For the two files that cannot be read, the keeper has to remember the failure by itself,
    // since rejected is not called for them.
    EXPECT_THROW(keeper.read(tooLarge, 100), engine::FileError);
    EXPECT_THROW(keeper.read(pipe, 100), engine::FileError);

    for (const std::string& path : {rejected, tooLarge}) {
        keeper.replace(path, std::string("first"), log);
        keeper.replace(path, std::string("second"), log);  // the kept copy is the failed file, not "first"
        EXPECT_EQ(readText(path), "second");
        EXPECT_EQ(log.count(path + " could not be loaded; kept it as " + path + ".bad before writing it anew"), 1u);
    }
    EXPECT_EQ(readText(rejected + ".bad"), "garbage");
    // The copy is whole although the file is three times the cap given to read.
    EXPECT_EQ(readText(tooLarge + ".bad"), std::string(300, 'x'));
    try {
        keeper.replace(pipe, std::string("new"), log);
        // ADD_FAILURE does not end the test, so the check that the pipe is still there runs either
        // way.
        ADD_FAILURE() << "the pipe was replaced";
    } catch (const engine::FileError& e) {
        EXPECT_EQ(e.kind(), engine::FileError::Kind::Refused);
    }
    EXPECT_TRUE(isPipe(pipe));
    // A file that loaded, or was never read, is written as usual.
    keeper.replace(folder + "/fresh", std::string("x"), log);
    EXPECT_FALSE(std::filesystem::exists(folder + "/fresh.bad"));
}

TEST(JsonDepth, NestingIsCountedOutsideStringsOnly) {
    // Exactly 64 levels pass and 65 do not. Brackets inside a string do not count, and an escaped
    // quote does not end the string. In the case with two backslashes the second one is the
    // escaped character, so the next quote does end it and the 70 braces count on top of the outer
    // bracket. The last case has over 16 million brackets, which would exhaust the stack of a scan
    // that called itself for each level.
    const struct { std::string text; bool refused; } cases[] = {
        {std::string(64, '[') + std::string(64, ']'), false},
        {std::string(65, '['), true},
        {R"({"a": {"b": [[{"c": 1}]]}})", false},
        {R"(["[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["])", false},
        {R"(["\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["])", false},
        {R"(["\\")" + std::string(70, '{'), true},  // the string ends at the second quote
        {std::string(16 << 20, '['), true},
    };
    for (const auto& c : cases) {
        // Cut to 80 characters, so that a failure in the last case does not print megabytes.
        SCOPED_TRACE(c.text.substr(0, 80));
        const std::string problem = engine::jsonNestingProblem(c.text);
        EXPECT_EQ(!problem.empty(), c.refused) << problem;
    }
    // The byte is counted from 1 and is that of the bracket opening level 65, not the end of the
    // text.
    EXPECT_EQ(engine::jsonNestingProblem(std::string(100, '[')), "nested deeper than 64 levels at byte 65");
}

TEST(DataFolder, ASecondLockOnTheSameFolderIsRefusedUntilTheFirstGoes) {
    const std::string folder = support::tempFolder();
    std::string error;
    {
        engine::DataFolder first(folder);
        ASSERT_EQ(first.lock(&error), engine::DataFolder::Lock::Held) << error;
        // Both objects live in this process, so the lock must hold between two objects and not
        // merely between processes, as a POSIX record lock would.
        engine::DataFolder second(folder);
        EXPECT_EQ(second.lock(&error), engine::DataFolder::Lock::InUse);
        EXPECT_EQ(error, "another game is using the data folder " + folder + "; close it first");
        // The lock belongs to one folder, so another can be locked while the first is held.
        engine::DataFolder elsewhere(support::tempFolder());
        EXPECT_EQ(elsewhere.lock(&error), engine::DataFolder::Lock::Held) << error;
    }
    // The first object went out of scope without an explicit unlock, so destroying it must have
    // released the lock.
    engine::DataFolder later(folder);
    EXPECT_EQ(later.lock(&error), engine::DataFolder::Lock::Held) << error;
}

TEST(Files, AFailedReplaceLeavesTheOldFile) {
    const std::string folder = support::tempFolder();
    const std::string path = folder + "/save.dat";
    engine::files::replace(path, std::string("old"));
    // Without write permission no file can be created in the folder. save.dat itself stays
    // writable, so a replace that wrote straight into it would succeed here and lose the old
    // content on a failure.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool enforced = ::access(folder.c_str(), W_OK) != 0;  // root ignores folder permissions
    if (enforced) {
        EXPECT_THROW(engine::files::replace(path, std::string("new")), engine::FileError);
    }
    // Write permission comes back before the next attempt, so that one fails because of its path
    // and not the folder's mode.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    // A target whose folder is a regular file fails for everyone, root included.
    EXPECT_THROW(engine::files::replace(path + "/inner", std::string("new")), engine::FileError);
    const auto bytes = engine::files::read(path, 100);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "old");
    // Counts the folder's entries: save.dat alone, so the failed attempts left nothing behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);  // no temporary left
}

TEST(Files, ReadingAndMappingGiveTheBytesAndRefuseTheSameFiles) {
    const std::string folder = support::tempFolder();
    write(folder + "/small", std::string(100, 'x') + "end");
    write(folder + "/big", std::string(200, 'x'));
    write(folder + "/empty", "");
    ASSERT_EQ(::mkfifo((folder + "/pipe").c_str(), 0644), 0);
    const auto readBytes = [](const std::string& path, std::size_t cap) -> std::optional<std::string> {
        // An absent file gives an empty optional and not an error, which keeps it apart from a
        // file that exists but is refused.
        const auto bytes = engine::files::read(path, cap);
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    };
    const auto mapBytes = [](const std::string& path, std::size_t cap) -> std::optional<std::string> {
        const auto mapped = engine::files::map(path, cap);
        if (!mapped) return std::nullopt;
        // The bytes are copied into a string while the mapping is still in scope.
        return std::string(reinterpret_cast<const char*>(mapped->data()), mapped->size());
    };
    // The two lambdas have different types; std::function gives them a common one, so that one
    // loop can hold both ways of reading to the same results.
    for (const auto& bytesOf : {std::function(readBytes), std::function(mapBytes)}) {
        // The file is 100 + 3 = 103 bytes, so a file exactly as large as the cap is accepted.
        EXPECT_EQ(bytesOf(folder + "/small", 103), std::string(100, 'x') + "end");
        // An empty file is present and gives an empty string. Mapping needs care here, because
        // mmap refuses a length of zero.
        EXPECT_EQ(bytesOf(folder + "/empty", 100), "");
        EXPECT_EQ(bytesOf(folder + "/absent", 100), std::nullopt);
        // The empty suffix leaves the path of the folder itself.
        for (const char* refused : {"/big", "/pipe", ""}) {
            SCOPED_TRACE(refused);
            EXPECT_THROW(bytesOf(folder + refused, 100), engine::FileError);  // too large, a pipe, a folder
        }
    }
}

}  // namespace

namespace {

TEST(Files, LeftoversOfAKilledSaveGoAndOthersStay) {
    const std::string folder = support::tempFolder();
    const std::string dead = "/save.dat.tmp999999999-17";  // no such process
    // This process is running, so a temporary file with its number may belong to a save still
    // being written and has to stay.
    const std::string alive = "/save.dat.tmp" + std::to_string(::getpid()) + "-18";
    for (const std::string& name : {dead, alive, std::string("/save.dat"), std::string("/notes.tmp")})
        write(folder + name, "x");
    // Of the four files one goes. The name notes.tmp ends in .tmp but carries no process number,
    // so it is not taken for a leftover.
    EXPECT_EQ(engine::files::removeLeftovers(folder), 1);
    EXPECT_FALSE(std::filesystem::exists(folder + dead));
    EXPECT_TRUE(std::filesystem::exists(folder + alive));
    EXPECT_TRUE(std::filesystem::exists(folder + "/save.dat"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/notes.tmp"));
}

}  // namespace
