/*
 * Checks how qv_gameware keeps purchase records and login accounts as files below its cache path.
 * Records go in through AddBill or WriteBill, and CheckBill offers them again as IAP_RST_RESTORE
 * events, which the first fixture collects. The account tests write through WriteAcct and compare
 * both the stored text and the list that ReadAcct leaves in m_acct. The functions under test are
 * static and the files are real, so the expectations hold only if a test starts without records or
 * accounts left by another.
 */
#include "app/device/qv_gameware.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>

namespace veldrane::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The name is appended without a separator, so the cache path has to end in one.
std::string DataFile(const std::string& name) { return qv_gameware::GetCachePath() + name; }

class RecordsTest : public testing::Test {
protected:
    // What a check offers, in order.
    std::vector<std::string> Check() {
        // Take empties the capture, so each call returns only the offers of its own check.
        qv_gameware::CheckBill();
        return events.Take();
    }

    EventCapture events;
    LogCapture logs;
};

TEST_F(RecordsTest, APurchaseIsOfferedUntilItIsDeleted) {
    EXPECT_EQ(qv_gameware::AddBill("play order-1 gems receipt with blanks"), "order-1");
    EXPECT_EQ(qv_gameware::ReadBill("order-1", false, true), "play order-1 gems receipt with blanks");
    // The second word is the key, and the payload comes back whole, blanks included. Offering does
    // not use a record up, so the next check gives the same event again.
    EXPECT_THAT(Check(), ElementsAre("IAP_RST_RESTORE(order-1, play order-1 gems receipt with blanks)"));
    EXPECT_THAT(Check(), ElementsAre("IAP_RST_RESTORE(order-1, play order-1 gems receipt with blanks)"));
    qv_gameware::DeleteBill("order-1");
    EXPECT_THAT(Check(), IsEmpty());
    // Deleting a key that is already gone has to pass quietly; an exception would fail the test.
    qv_gameware::DeleteBill("order-1");
}

TEST_F(RecordsTest, TheSameKeyReplacesItsRecord) {
    qv_gameware::AddBill("a k c first");
    qv_gameware::AddBill("a k c second");
    // Both payloads have the key k, so the second overwrites the first and one event comes, not
    // two.
    EXPECT_THAT(Check(), ElementsAre("IAP_RST_RESTORE(k, a k c second)"));
}

TEST_F(RecordsTest, OnlyAPlainNameCanBeAKey) {
    qv_gameware::EnsureBillPath();
    // The file cfg lies next to the bill folder, just where the key "../cfg" would lead from
    // inside it. Its unchanged text at the end shows that no write or delete got out of the
    // folder.
    Files::Replace(DataFile("cfg"), "a save");
    // The payloads fail for different reasons: only three words, an empty second word between two
    // blanks, the two dot names, a slash and a backslash.
    for (const std::string_view payload : {"a b c", "a  c d", "a . c d", "a .. c d", "a ../cfg c d", "a x\\y c d"}) {
        EXPECT_EQ(qv_gameware::AddBill(payload), "") << payload;
    }
    qv_gameware::WriteBill("../cfg", "x", false, false);
    qv_gameware::DeleteBill("../cfg");
    qv_gameware::DeleteBill("");
    EXPECT_EQ(qv_gameware::ReadBill("../cfg", false, false), "");
    EXPECT_EQ(Files::Read(DataFile("cfg")), "a save");
    EXPECT_THAT(Files::List(DataFile("bill")), IsEmpty());
}

TEST_F(RecordsTest, AMissingFolderIsMadeAndOffersNothing) {
    EXPECT_THAT(Check(), IsEmpty());
    EXPECT_TRUE(Files::FolderExists(DataFile("bill")));
}

TEST_F(RecordsTest, MalformedRecordsGoWithoutAnEvent) {
    qv_gameware::AddBill("a good c d");
    qv_gameware::AddBill("a moved c d");
    // The file is now called elsewhere while its payload still has the key moved. A record whose
    // name and key disagree counts as malformed.
    std::filesystem::rename(DataFile("bill/moved"), DataFile("bill/elsewhere"));
    // Here the key matches the file name, but the payload has three words where a record needs
    // four.
    qv_gameware::WriteBill("short", "a short c", false, true);
    qv_gameware::WriteBill("empty", "", false, true);
    EXPECT_THAT(Check(), ElementsAre("IAP_RST_RESTORE(good, a good c d)"));
    std::vector<std::string> left;
    for (const FileEntry& entry : Files::List(DataFile("bill"))) left.push_back(entry.name);
    EXPECT_THAT(left, ElementsAre("good"));
    // The notes follow the order of the names, not of the writing, and the good record is noted
    // too.
    EXPECT_THAT(logs.TakeNotes(), ElementsAre("elsewhere", "empty", "good", "short"));
}

// A record that the check cannot read may be fine: it stays, and the others are still offered.
TEST_F(RecordsTest, AnUnreadableRecordStaysAndHidesNoOther) {
    qv_gameware::AddBill("a b c d");
    // Something that lists as a file and does not read as one.
    ASSERT_EQ(mkfifo(DataFile("bill/locked").c_str(), 0600), 0);
    EXPECT_THAT(Check(), ElementsAre("IAP_RST_RESTORE(b, a b c d)"));
    EXPECT_TRUE(std::filesystem::is_fifo(DataFile("bill/locked")));
    // The log has to name the record that was skipped, since no event tells of it.
    EXPECT_THAT(logs.TakeErrors(), testing::Contains(testing::HasSubstr("locked")));
}

TEST_F(RecordsTest, AHandlerMayDeleteRecordsThatAreStillToCome) {
    for (const char* payload : {"a r1 c d", "a r2 c d", "a r3 c d"}) qv_gameware::AddBill(payload);
    // The first offer removes the two records behind it while CheckBill is still at work, so the
    // check has to cope with files that vanish under it. Only r1 is left.
    K2UI2DParent::eventObserver = [](std::string_view, std::span<const LuaValue>) {
        qv_gameware::DeleteBill("r2");
        qv_gameware::DeleteBill("r3");
    };
    qv_gameware::CheckBill();
    // The observer is static and would otherwise stay set after this test.
    K2UI2DParent::eventObserver = nullptr;
    EXPECT_THAT(Files::List(DataFile("bill")), testing::SizeIs(1));
}

TEST_F(RecordsTest, RecordsAreTheOwnersAlone) {
    qv_gameware::AddBill("a k c d");
    const auto permissions = std::filesystem::status(DataFile("bill/k")).permissions();
    // The mask covers read, write and execute for group and others: mode 0600 gives none, while
    // 0644 would leave 0044 and fail.
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

// ---- Accounts.

using Account = qv_gameware::Account;

class AccountsTest : public testing::Test {
protected:
    // WriteAcct does not make the user folder itself; without this call it throws, as the last
    // test here shows.
    AccountsTest() { qv_gameware::EnsureUserPath(); }
};

TEST_F(AccountsTest, TheThreeLatestAccountsAreKeptMostRecentFirst) {
    // After ann, bob and cy the list is cy, bob, ann. Then dee pushes ann out, and the second bob
    // moves to the front instead of being added twice: bob, dee, cy.
    for (const char* name : {"ann", "bob", "cy", "dee", "bob"}) qv_gameware::WriteAcct("user/acct.txt", name, "pw");
    EXPECT_EQ(qv_gameware::ReadFile("user/acct.txt", false, true),
              "bob##|no_va|##pw\r\ndee##|no_va|##pw\r\ncy##|no_va|##pw");
    // Dropping the list in memory forces ReadAcct to build it from the file, so the comparison
    // covers the parsing too.
    qv_gameware::m_acct.reset();
    qv_gameware::ReadAcct();
    EXPECT_THAT(*qv_gameware::m_acct, ElementsAre(Account{"bob", "pw"}, Account{"dee", "pw"}, Account{"cy", "pw"}));
}

TEST_F(AccountsTest, AWriteBeforeAnyReadKeepsTheStoredAccounts) {
    qv_gameware::WriteFile("user/acct.txt", "old##|no_va|##1\r\nolder##|no_va|##2", false, true);
    // Nothing has loaded the list yet, so WriteAcct has to read the file first. Starting from an
    // empty list would lose old and older.
    qv_gameware::WriteAcct("user/acct.txt", "new", "3");
    qv_gameware::ReadAcct();
    EXPECT_THAT(*qv_gameware::m_acct, ElementsAre(Account{"new", "3"}, Account{"old", "1"}, Account{"older", "2"}));
}

TEST_F(AccountsTest, AnUnreadableFileIsNeverWrittenOver) {
    // A fifo stands in for a file that cannot be read. Taking the failed read for an empty list
    // would replace the stored accounts with the new one alone.
    ASSERT_EQ(mkfifo(DataFile("user/acct.txt").c_str(), 0600), 0);
    EXPECT_THROW(qv_gameware::ReadAcct(), ClientException);
    EXPECT_THROW(qv_gameware::WriteAcct("user/acct.txt", "new", "1"), ClientException);
    EXPECT_TRUE(std::filesystem::is_fifo(DataFile("user/acct.txt")));
}

TEST_F(AccountsTest, ReadingSkipsNamelessLinesAndLacksNoPassword) {
    // Both line endings are accepted. The line without a name is dropped, b without a separator
    // gets an empty password, and the final line end adds no account.
    qv_gameware::WriteFile("user/acct.txt", "a##|no_va|##x\n##|no_va|##orphan\r\nb\r\n", false, true);
    qv_gameware::ReadAcct();
    EXPECT_THAT(*qv_gameware::m_acct, ElementsAre(Account{"a", "x"}, Account{"b", ""}));
}

TEST_F(AccountsTest, TheGuestFileHoldsANameOrNothing) {
    qv_gameware::WriteAcct("user/guest.txt", "guest7", "ignored");
    // The guest's password is dropped, but the separator is still written after the name.
    EXPECT_EQ(qv_gameware::ReadFile("user/guest.txt", false, true), "guest7##|no_va|##");
    qv_gameware::ReadAcct();
    EXPECT_THAT(*qv_gameware::m_acct, IsEmpty());
    // An empty name empties the file and does not remove it: Stat still finds it, with size 0.
    qv_gameware::WriteAcct("user/guest.txt", "", "");
    EXPECT_EQ(Files::Stat(DataFile("user/guest.txt"))->size, 0u);
    // Any path but the two known ones is ignored without an exception, as user/other.txt is here.
    qv_gameware::WriteAcct("user/other.txt", "x", "y");
    EXPECT_FALSE(Files::Exists(DataFile("user/other.txt")));
}

TEST(AccountsWithoutFolderTest, AWriteFailsWithoutTheUserFolder) {
    EXPECT_THROW(qv_gameware::WriteAcct("user/guest.txt", "g", ""), ClientException);
}

}  // namespace
}  // namespace veldrane::test
