/*
 * Exercises an integer key-value store kept in an SQLite file: plain use, a kill in mid-write, a
 * full disk, damaged or foreign files, another program's lock, folder problems, and the default
 * data folder when the environment names none. The recovery tests share one path: fill a store in
 * a temporary folder, close it, change its files through a helper, reopen, then compare the values
 * read, the file names left behind and the log lines. The log is shared by the whole process, so
 * it must be cleared just before the step whose messages are counted. Coins values differ between
 * store and backup, so the number read tells which copy was used.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/pref_store.h"
#include "tests/support/environment_faults.h"
#include "tests/support/other_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using testing_support::OtherProgram;
using testing_support::TempDir;

// Counts files moved aside as damaged by the ".corrupt-" in their names. A name that also holds
// "-journal" is skipped, so a journal kept next to its store does not count as a second one.
int CountAside(const fs::path& dir) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos &&
            entry.path().filename().string().find("-journal") == std::string::npos) {
            ++count;
        }
    }
    return count;
}

TEST(PrefStoreTest, IntegersByKeyWithDefaultsHasAndDelete) {
    TempDir dir;
    auto store = PrefStore::Open(dir.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins", 7), 7);
    EXPECT_FALSE(store->HasKey("Coins"));
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int, so
    // negating it would give a wider type.
    store->SetInt("Coins", -2147483647 - 1);
    EXPECT_EQ(store->GetInt("Coins", 7), -2147483647 - 1);
    store->SetInt("Coins", 150);
    EXPECT_EQ(store->GetInt("Coins", 7), 150);
    EXPECT_TRUE(store->HasKey("Coins"));
    // Keys are data, never SQL.
    store->SetInt("x'); DROP TABLE prefs; --", 1);
    EXPECT_EQ(store->GetInt("Coins", 0), 150);
    store->DeleteKey("Coins");
    EXPECT_FALSE(store->HasKey("Coins"));
    // One key is left after the delete: the one that looks like SQL. This shows it was stored as
    // an ordinary row and that the table is still there.
    EXPECT_EQ(store->All().size(), 1u);
}

TEST(PrefStoreTest, ValuesSurviveReopenAndTheFileIsPrivate) {
    TempDir dir;
    {
        // The subfolder does not exist yet, so Open has to create it; the 0700 check below depends
        // on that. The inner scope closes this store before the second Open reads the file.
        auto store = PrefStore::Open(dir.path() / "knotted");
        store->SetInt("TangleSnakeLevel", 12);
    }
    auto store = PrefStore::Open(dir.path() / "knotted");
    EXPECT_EQ(store->GetInt("TangleSnakeLevel", 1), 12);
    struct stat st {};
    ASSERT_EQ(::stat(store->file().c_str(), &st), 0);
    // The mask drops the file-type bits of st_mode and leaves the owner, group and other
    // permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600);
    ASSERT_EQ(::stat((dir.path() / "knotted").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700);
}

// A child writes one key after another and acknowledges each write that returned true (a
// refused one it reports as such); the parent kills it and checks every acknowledged write is
// there. On a disk that fills up while it writes, the refused writes are the ones kept in
// memory: nothing acknowledged may be lost, and nothing may be taken for damage.
struct KillRun {
    // Highest loop index the child reported as saved. At -1 the checking loop, which runs up to
    // and including this index, looks up nothing.
    int lastAcknowledged = -1;
    int acknowledged = 0;
    int refused = 0;
};

// Forks a child that writes without end and reports through a pipe: the index for a write that
// returned true, -1 for one that returned false. The parent counts the reports, calls midway once
// if there is one, then kills the child. If the pipe cannot be made the result is all defaults,
// and the callers' checks on the counts fail.
KillRun KillWhileWriting(const fs::path& dir, const std::function<void()>& midway) {
    int acks[2];
    if (::pipe(acks) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(acks[0]);
        // Opened after the fork, in the child alone, because an SQLite connection must not be
        // carried across a fork.
        auto store = PrefStore::Open(dir);
        // There is no way out of this loop but the kill or a failed report, so the store's
        // destructor does not run and nothing gets a tidy close.
        for (int i = 0;; ++i) {
            // Long keys, so the store grows quickly into whatever space is left.
            const int ack =
                store->SetInt("key" + std::to_string(i) + std::string(100, 'k'), i * 3) ? i : -1;
            // An int is far below the size up to which pipe writes are atomic, so the parent does
            // not see half a report.
            if (::write(acks[1], &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) {
                ::_exit(1);
            }
        }
    }
    ::close(acks[1]);
    // The parent has closed its own write end by now. With it open, the draining read after the
    // kill would wait for ever instead of seeing the end of the pipe.
    KillRun run;
    int value = 0;
    bool midwayDone = false;
    auto take = [&run](int ack) {
        if (ack >= 0) {
            run.lastAcknowledged = ack;
            ++run.acknowledged;
        } else {
            ++run.refused;
        }
    };
    // Without midway, 150 acknowledged writes are enough. With it, 30 refused ones are needed too,
    // so the run goes on well into the full disk. The cap of 20000 reports ends the loop if the
    // disk does not fill, and a short read ends it if the child is gone.
    while ((run.acknowledged < 150 || (midway && run.refused < 30)) &&
           run.acknowledged + run.refused < 20000 &&
           ::read(acks[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
        take(value);
        // The count stays at 50 while refusals come in, so the equality can hold several times;
        // midwayDone keeps the call to one.
        if (midway && !midwayDone && run.acknowledged == 50) {
            midway();
            midwayDone = true;
        }
    }
    ::kill(child, SIGKILL);
    // Drain what was acknowledged before the kill landed.
    while (::read(acks[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
        take(value);
    }
    ::close(acks[0]);
    // Zero does not read as death by signal, so a failed waitpid fails the check below, as does a
    // child that left through _exit.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    return run;
}

// Reopens the store the killed child left behind and looks for its keys. ASSERT_NE returns from
// this helper alone; the calling test carries on.
void ExpectEveryAcknowledgedWrite(const fs::path& dir, const KillRun& run) {
    engine::Log::Clear();
    auto store = PrefStore::Open(dir);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(engine::Log::CountContaining("damaged"), 0);
    EXPECT_EQ(CountAside(dir), 0);
    const auto all = store->All();
    int found = 0;
    // Refused indexes lie among the acknowledged ones, so a key that is not found is no failure by
    // itself; the total decides. With 0, 1, 2 and 4 acknowledged and 3 refused, keys 0 to 4 are
    // looked up and at least 4 must be found.
    for (int i = 0; i <= run.lastAcknowledged; ++i) {
        const auto it = all.find("key" + std::to_string(i) + std::string(100, 'k'));
        if (it != all.end()) {
            EXPECT_EQ(it->second, i * 3);
            ++found;
        }
    }
    // Every acknowledged key is there; a refused one may have landed before the kill too.
    EXPECT_GE(found, run.acknowledged);
}

TEST(PrefStoreTest, WritesThatReturnedSurviveSigkill) {
    TempDir dir;
    // An empty function counts as false, so there is no midway step and no wait for refused
    // writes.
    const KillRun run = KillWhileWriting(dir.path(), {});
    EXPECT_GE(run.acknowledged, 150);
    ExpectEveryAcknowledgedWrite(dir.path(), run);
}

TEST(PrefStoreTest, WritesThatReturnedSurviveSigkillOnAFullDisk) {
    testing_support::TinyDisk disk(8 * 1024 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why();
    }
    const fs::path dir = disk.path() / "data";
    // Fill runs in the parent while the child keeps writing, so the disk runs out between two
    // writes or in the middle of one.
    const KillRun run = KillWhileWriting(dir, [&disk] { disk.Fill(); });
    EXPECT_GT(run.refused, 0) << "the disk never filled up";
    SCOPED_TRACE(std::to_string(run.acknowledged) + " acknowledged, " +
                 std::to_string(run.refused) + " refused");
    // Still full at the next start, then with space again.
    ExpectEveryAcknowledgedWrite(dir, run);
    disk.Free();
    ExpectEveryAcknowledgedWrite(dir, run);
    EXPECT_TRUE(PrefStore::Open(dir)->SetInt("Coins", 1));
}

void WriteGarbage(const fs::path& file) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "this is not a database at all, "
                                                               "just words that fill a page";
}

// Cuts the file to half its size, rounded down: 40960 bytes become 20480.
void Truncate(const fs::path& file) {
    const auto size = fs::file_size(file);
    fs::resize_file(file, size / 2);
}

// Overwrites the 100-byte header that starts an SQLite file. Opening for both reading and writing
// keeps the rest of the file; opening for output alone would empty it.
void ZeroHeader(const fs::path& file) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    const std::string zeros(100, '\0');
    f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

TEST(PrefStoreTest, DamagedFilesEndInTheBackupOrAFreshStore) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damageStore;
        bool damageBackupToo;
        int expectedCoins;  // -1: a fresh store
    };
    // The backup holds Coins 40 and the store 41, so 40 means the backup was restored and -1, the
    // default passed to GetInt, means a fresh store.
    const Case cases[] = {
        {"garbage", WriteGarbage, false, 40},         {"truncated", Truncate, false, 40},
        {"zeroed header", ZeroHeader, false, 40},     {"backup damaged too", ZeroHeader, true, -1},
        {"no backup at all", WriteGarbage, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            // The scope closes this store before the damage is done, so no open connection still
            // holds the file.
            auto store = PrefStore::Open(dir.path());
            // Enough rows to span several pages so a truncation cuts real data.
            for (int i = 0; i < 400; ++i) {
                store->SetInt("filler" + std::to_string(i), i);
            }
            store->SetInt("Coins", 40);
            ASSERT_TRUE(store->Backup());
            store->SetInt("Coins", 41);  // after the backup: lost with the damaged file
        }
        const fs::path file = dir.path() / PrefStore::kFileName;
        const fs::path backup = dir.path() / PrefStore::kBackupName;
        c.damageStore(file);
        if (c.damageBackupToo) {
            // The row's name chooses between deleting the backup and zeroing its header, so
            // renaming that row changes what it tests.
            if (std::string(c.name) == "no backup at all") {
                fs::remove(backup);
            } else {
                ZeroHeader(backup);
            }
        }
        engine::Log::Clear();
        auto store = PrefStore::Open(dir.path());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("Coins", -1), c.expectedCoins);
        // One file is expected aside in all five rows, also where the backup is damaged as well.
        EXPECT_EQ(CountAside(dir.path()), 1);
        EXPECT_EQ(engine::Log::CountContaining("kept aside as"), 1);
        // Play goes on: the store takes writes and keeps them.
        EXPECT_TRUE(store->SetInt("Coins", 99));
        // Closes the store first, so the 99 read next comes from the file and not from this
        // object's memory.
        store.reset();
        EXPECT_EQ(PrefStore::Open(dir.path())->GetInt("Coins", -1), 99);
    }
}

TEST(PrefStoreTest, UnwritableDirectoryGivesNoStoreAndNoCrash) {
    TempDir dir;
    // A regular file stands where a parent folder is needed, so creating "sub" fails even for
    // root, whom file modes would not stop.
    const fs::path blocker = dir.path() / "file-not-dir";
    std::ofstream(blocker) << "x";
    EXPECT_EQ(PrefStore::Open(blocker / "sub"), nullptr);
    auto memory = PrefStore::OpenInMemory();
    ASSERT_NE(memory, nullptr);
    memory->SetInt("a", 1);
    EXPECT_EQ(memory->GetInt("a", 0), 1);
    EXPECT_FALSE(memory->Backup());
}

// Unlike CountAside this leaves nothing out: a journal or log file whose name contains the part
// counts too.
int CountNamed(const fs::path& dir, const std::string& part) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        count += entry.path().filename().string().find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

// Renames "Coins" in the table's page (page 2) but not in its key index (page 3): the file passes
// a quick check, and a write of Coins would land on the renamed row.
void RenameKeyInTableOnly(const fs::path& file) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    std::string bytes((std::istreambuf_iterator<char>(f)), {});
    // With 4096-byte pages, page 2 covers offsets 4096 to 8191. Starting there skips page 1, and a
    // hit at 8192 or later would be in the index page, so the helper stops.
    const std::size_t at = bytes.find("Coins", 4096);
    ASSERT_TRUE(at != std::string::npos && at < 8192);
    // A file stream needs a seek between reading and writing; this one also sets the place.
    // "Cains" is as long as "Coins", so no length or offset in the page changes.
    f.seekp(static_cast<std::streamoff>(at));
    f.write("Cains", 5);
}

// A store with a good backup of Coins 40, then Coins 41 written after that backup.
void StoreWithBackup(const fs::path& dir) {
    auto store = PrefStore::Open(dir);
    store->SetInt("Coins", 40);
    // The level is 7 in both store and backup, so the tests can expect it whichever copy is used;
    // Coins is what tells them apart.
    store->SetInt("TangleSnakeLevel", 7);
    ASSERT_TRUE(store->Backup());
    store->SetInt("Coins", 41);
}

TEST(PrefStoreTest, AStoreThatIsNotOursOrIsGoneComesBackFromTheBackup) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> damage;
        int expectedCoins;
        // Files expected aside: 0 where there was nothing to move, as after a delete, or where the
        // store is accepted as it is.
        int expectedAside;
    };
    // application_id is a number in the SQLite header that a program can set to mark its files,
    // and 0 is the default. A store marked 42 is set aside and the backup's 40 comes back; one
    // marked 0 is taken as it is, with its newer 41.
    const Case cases[] = {
        {"empty file", [](const fs::path& f) { fs::resize_file(f, 0); }, 40, 1},
        {"deleted", [](const fs::path& f) { fs::remove(f); }, 40, 0},
        {"another program's database",
         [](const fs::path& f) {
             // Removed first, so that the notes table goes into a new database with no prefs table
             // in it.
             fs::remove(f);
             OtherProgram other(f);
             other.Exec("CREATE TABLE notes (id INTEGER, text TEXT)");
         },
         40, 1},
        {"our table under another program's mark",
         [](const fs::path& f) { OtherProgram(f).Exec("PRAGMA application_id=42"); }, 40, 1},
        {"a key index that disagrees with its table", RenameKeyInTableOnly, 40, 1},
        {"a store from before the mark",
         [](const fs::path& f) { OtherProgram(f).Exec("PRAGMA application_id=0"); }, 41, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        StoreWithBackup(dir.path());
        const fs::path file = dir.path() / PrefStore::kFileName;
        c.damage(file);
        auto store = PrefStore::Open(dir.path());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("Coins", -1), c.expectedCoins);
        EXPECT_EQ(store->GetInt("TangleSnakeLevel", -1), 7);
        EXPECT_EQ(CountAside(dir.path()), c.expectedAside);
        store.reset();
        // The backup taken at open holds what was restored, not an empty store.
        fs::remove(file);
        EXPECT_EQ(PrefStore::Open(dir.path())->GetInt("TangleSnakeLevel", -1), 7);
    }
}

TEST(PrefStoreTest, ABackupHoldingMoreThanTheStoreIsKeptAsideNotOverwritten) {
    TempDir dir;
    const fs::path older = dir.path() / "older.db";
    {
        auto store = PrefStore::Open(dir.path());
        store->SetInt("Coins", 1);
        store->Backup();
        // Saves the backup while it holds one row. The next Backup replaces it with 21 rows: Coins
        // and twenty skins.
        fs::copy_file(dir.path() / PrefStore::kBackupName, older);
        for (int i = 0; i < 20; ++i) {
            store->SetInt("Skin" + std::to_string(i), 1);
        }
        store->Backup();
    }
    // A sound but older store comes back (another device's copy, a user's restore).
    fs::remove(dir.path() / PrefStore::kFileName);
    fs::rename(older, dir.path() / PrefStore::kFileName);
    auto store = PrefStore::Open(dir.path());
    // The backup taken at open is the disk writer's.
    ASSERT_TRUE(store->Settle(std::chrono::seconds(10)));
    // The older store is used as it stands, with its single row; nothing is merged in from the
    // larger backup.
    EXPECT_EQ(store->All().size(), 1u);
    ASSERT_EQ(CountNamed(dir.path(), ".bak.kept-"), 1);
    // Renaming while iterating is harmless to the match: if the new name "kept.db" turns up later
    // in the listing, it lacks the part searched for.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().filename().string().find(".bak.kept-") != std::string::npos) {
            fs::rename(entry.path(), dir.path() / "kept.db");
        }
    }
    store.reset();
    fs::remove(dir.path() / PrefStore::kFileName);
    fs::remove(dir.path() / PrefStore::kBackupName);
    // With store and backup both removed, the kept file is the one source left for the 21 rows.
    fs::rename(dir.path() / "kept.db", dir.path() / PrefStore::kFileName);
    EXPECT_EQ(PrefStore::Open(dir.path())->All().size(), 21u);
}

// Another program's lock never holds up the caller and never costs a write: the write is kept,
// reads see it, and it lands once the lock is gone.
TEST(PrefStoreTest, ABusyStoreIsWaitedForNeverMovedAside) {
    TempDir dir;
    const fs::path file = dir.path() / PrefStore::kFileName;
    // The temporary store is destroyed at the end of the statement, so the blocks below start with
    // no connection open.
    PrefStore::Open(dir.path())->SetInt("Coins", 5);
    constexpr auto kSettle = std::chrono::seconds(10);

    {  // A lock held briefly: the write is kept while it lasts, and both writes land.
        auto store = PrefStore::Open(dir.path());
        // Lets the backup taken at open finish before the other program takes its lock.
        ASSERT_TRUE(store->Settle(kSettle));
        OtherProgram other(file);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, not at the first write. In
        // write-ahead mode others can still read meanwhile.
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        ASSERT_EQ(other.Exec("INSERT INTO prefs VALUES('Other', 1)"), SQLITE_OK);
        const auto before = std::chrono::steady_clock::now();
        // False means kept in memory and not yet in the file; the reads below must show the 6 all
        // the same.
        EXPECT_FALSE(store->SetInt("Coins", 6));
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));
        EXPECT_EQ(store->GetInt("Coins", 0), 6);
        EXPECT_EQ(store->All().at("Coins"), 6);
        EXPECT_EQ(store->waitingWrites(), 1u);
        EXPECT_EQ(store->savingProblem(), "");  // a lock passes by itself
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(other.Exec("COMMIT"), SQLITE_OK);
        ASSERT_TRUE(store->Settle(kSettle));
        EXPECT_EQ(store->waitingWrites(), 0u);
        EXPECT_EQ(store->GetInt("Other", 0), 1);
        EXPECT_EQ(store->GetInt("Coins", 0), 6);
        EXPECT_TRUE(store->SetInt("Coins", 6));  // straight to the store again
    }
    {  // A lock held for seconds: the write waits, logged once, and lands after the other's.
        auto store = PrefStore::Open(dir.path());
        ASSERT_TRUE(store->Settle(kSettle));
        OtherProgram other(file);
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        // The first block left a row for Other, so a plain insert would break the unique key.
        ASSERT_EQ(other.Exec("INSERT INTO prefs VALUES('Other', 2) ON CONFLICT(key) DO UPDATE SET "
                             "value = 2"),
                  SQLITE_OK);
        engine::Log::Clear();
        EXPECT_FALSE(store->SetInt("Coins", 7));
        EXPECT_FALSE(store->SetInts({{"Coins", 8}, {"TangleSnakeLevel", 3}}));
        EXPECT_FALSE(store->Settle(std::chrono::milliseconds(1500)));
        // Three values in two calls are held back, yet one message is expected for the whole wait.
        EXPECT_EQ(engine::Log::CountContaining("wait to be saved (database is locked)"), 1);
        EXPECT_EQ(store->GetInt("Coins", 0), 8);
        EXPECT_EQ(other.Exec("COMMIT"), SQLITE_OK);
        ASSERT_TRUE(store->Settle(kSettle));
        EXPECT_EQ(engine::Log::CountContaining("the values that waited are saved"), 1);
    }
    {  // Locked at open, with the other program writing through a rollback journal: the session
       // plays on what could be read and saves nothing.
        OtherProgram other(file);
        ASSERT_EQ(other.Exec("PRAGMA journal_mode=DELETE"), SQLITE_OK);
        // With a rollback journal an exclusive transaction shuts readers out as well; in
        // write-ahead mode they could still read the store. The switch of mode works because the
        // earlier blocks have closed their connections.
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        ASSERT_EQ(other.Exec("UPDATE prefs SET value = 3 WHERE key = 'Other'"), SQLITE_OK);
        engine::Log::Clear();
        auto session = PrefStore::Open(dir.path());
        ASSERT_NE(session, nullptr);
        EXPECT_NE(session->savingProblem().find("is in use by another program"), std::string::npos);
        EXPECT_EQ(engine::Log::CountContaining("is in use by another program"), 1);
        // From the backup taken at the last open, older than the store.
        EXPECT_EQ(session->GetInt("Coins", 0), 6);
        // This write must not land even though the lock is released next: the reopen at the end
        // expects 8, not 9.
        EXPECT_FALSE(session->SetInt("Coins", 9));
        EXPECT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    }
    EXPECT_EQ(CountAside(dir.path()), 0);
    auto store = PrefStore::Open(dir.path());
    EXPECT_EQ(store->GetInt("Other", 0), 3);
    EXPECT_EQ(store->GetInt("Coins", 0), 8);
    EXPECT_EQ(store->GetInt("TangleSnakeLevel", 0), 3);
}

TEST(PrefStoreTest, OnlyAFolderTheStoreMadeItselfBecomesPrivate) {
    struct Case {
        const char* name;
        bool exists;
        mode_t mode;
        mode_t expected;
    };
    const Case cases[] = {
        {"shared folder", true, 01777, 01777},
        {"the user's own folder", true, 0755, 0755},
        {"a new folder", false, 0, 0700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path data = dir.path() / "data";
        if (c.exists) {
            // The mode is set by chmod after creation because the umask would strip bits from a
            // mode given at creation.
            fs::create_directory(data);
            ::chmod(data.c_str(), c.mode);
        }
        ASSERT_NE(PrefStore::Open(data), nullptr);
        struct stat st {};
        ASSERT_EQ(::stat(data.c_str(), &st), 0);
        // The wider mask keeps the sticky bit, so a shared folder that lost it, going from 01777
        // to 0777, would fail.
        EXPECT_EQ(st.st_mode & 07777, c.expected);
    }
    TempDir dir;
    const fs::path notAFolder = dir.path() / "saves";
    std::ofstream(notAFolder) << "keep me";
    ::chmod(notAFolder.c_str(), 0644);
    engine::Log::Clear();
    EXPECT_EQ(PrefStore::Open(notAFolder), nullptr);
    EXPECT_EQ(engine::Log::CountContaining("is not a folder"), 1);
    struct stat st {};
    ASSERT_EQ(::stat(notAFolder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644);
}

TEST(PrefStoreTest, FolderProblemsAreReportedNotThrown) {
    TempDir dir;
    // A single path component of 300 characters is over the usual limit of 255, so the system
    // refuses it with the message looked for below.
    const fs::path tooLong = dir.path() / std::string(300, 'k') / "data";
    engine::Log::Clear();
    EXPECT_EQ(PrefStore::Open(tooLong), nullptr);
    EXPECT_EQ(engine::Log::CountContaining("File name too long"), 1);
    EXPECT_EQ(PrefStore::Open(""), nullptr);
    EXPECT_EQ(engine::Log::CountContaining("no data folder"), 1);
}

TEST(DataDirTest, WithoutHomeOrATemporaryFolderTheDefaultIsEmptyAndLogged) {
    const char* home = std::getenv("HOME");
    // Copied before the environment changes, since the pointer from getenv may not stay valid
    // after that. Later the pointer serves just to tell an unset variable from an empty one.
    const std::string savedHome = home ? home : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = xdg ? xdg : "";
    const char* tmp = std::getenv("TMPDIR");
    const std::string savedTmp = tmp ? tmp : "";
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("TMPDIR", "/nowhere/at/all", 1);
    engine::Log::Clear();
    // The result is checked after the variables are put back, so a failed check cannot leave later
    // tests without HOME.
    const fs::path dir = engine::DefaultDataDir();
    auto restore = [](const char* name, const char* was, const std::string& value) {
        if (was) {
            ::setenv(name, value.c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    restore("HOME", home, savedHome);
    restore("XDG_DATA_HOME", xdg, savedXdg);
    restore("TMPDIR", tmp, savedTmp);
    EXPECT_TRUE(dir.empty());
    EXPECT_EQ(engine::Log::CountContaining("data folder: neither HOME nor a temporary folder"), 1);
}

TEST(PrefStoreTest, WritesGoThroughTheWriteAheadLog) {
    TempDir dir;
    auto store = PrefStore::Open(dir.path());
    store->SetInt("Coins", 1);
    // A second, plain connection asks for the journal mode. Write-ahead mode is recorded in the
    // file itself, so it shows here too.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / PrefStore::kFileName).c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    // The statement goes first: sqlite3_close refuses to close a connection that still has one
    // open.
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    // The store must still be open here, because SQLite normally removes the log file when the
    // last connection closes.
    EXPECT_TRUE(fs::exists(dir.path() / "prefs.db-wal"));
}

}  // namespace
