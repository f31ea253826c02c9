// The tables read at start-up: the reading course (lessons and their games) and the
// therapy sentences.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "media/LxFile.h"
#include "reading/LxLetters.h"
#include "shell/LxProgramData.h"
#include "support/TempFolder.h"

namespace {

// The course file under test. Its order repeats "a" and has uneven spaces and a line break; it
// also holds a session for "q", a letter in neither list, a game outside any session and a session
// with no character. The expected table shows that none of these three leaves a trace.
const char kCourse[] =
    "<Lexora>\n<character vowels=\"a, e, i, o, u\" consonants=\"b, m, s, sz, t\"\n"
    " order=\"a, m,  t,\n sz, a, e\"></character>\n"
    "<session character=\"a\"><game1/><game3/><coloring/></session>\n"
    "<session character=\"sz\"><game2/><game7/></session>\n"
    "<session character=\"q\"><game4/></session>\n"
    "<game5/>\n"
    "<session><game6/></session>\n"
    "<session character=\"m\"><domino/></session>\n</Lexora>\n";

class ProgramDataTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The loaders are given backslash paths while the test writes the files with forward
        // slashes.
        CLxFile::SetRoots(".\\", "data\\");
        WriteFile("data/olvfej_tem.xml", kCourse);
        WriteFile("data/beszedjav.xml", "<character order=\"_, s\"/>\n");
        LoadAlphabet("data\\olvfej_tem.xml", "data\\beszedjav.xml");
    }
    static std::string Entry(int i) {
        return std::string(reinterpret_cast<const char*>(g_aCourse[i]), 8);
    }
};

TEST_F(ProgramDataTest, CourseEntriesCarryTheirLessonsGames) {
    ASSERT_TRUE(LoadCourse("data\\olvfej_tem.xml"));
    // The order names six letters, a, m, t, sz, a and e, so the last index is 5.
    EXPECT_EQ(g_nLastCourseEntry, 5);
    // A two-character letter has one code. Single letters are compared as their own characters.
    const unsigned char sz = DecodeLetter("sz");
    // In each entry, byte 0 is the letter and bytes 1 to 6 flag games 1 to 6. Byte 7 is 1 for game
    // 7, 2 for colouring and 3 for domino.
    const struct {
        int entry;
        unsigned char bytes[8];
    } cases[] = {
        {0, {'a', 0, 0, 0, 0, 0, 0, 0}}, // a later "a" entry takes the lesson
        {1, {'m', 0, 0, 0, 0, 0, 0, 3}}, // domino
        {2, {'t', 0, 0, 0, 0, 0, 0, 0}}, {3, {sz, 0, 1, 0, 0, 0, 0, 1}}, // game 2 and game 7
        {4, {'a', 1, 0, 1, 0, 0, 0, 2}},                                 // games 1, 3 and colouring
        {5, {'e', 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Entry(c.entry), std::string(reinterpret_cast<const char*>(c.bytes), 8))
            << c.entry;
}

TEST_F(ProgramDataTest, AnOverlongCourseStopsAtTheTable) {
    std::string order;
    // Builds "m, m, ..., m" with 300 names and no leading comma.
    for (int i = 0; i < 300; ++i)
        order += i ? ", m" : "m";
    WriteFile("data/long.xml", "<character order=\"" + order +
                                   "\"/>\n"
                                   "<session character=\"m\"><game1/></session>\n");
    ASSERT_TRUE(LoadCourse("data\\long.xml"));
    EXPECT_EQ(g_nLastCourseEntry, kCourseEntries - 1);
    // The table is filled to its end and the session for "m" lands on that last entry, with game 1
    // flagged in byte 1.
    EXPECT_EQ(g_aCourse[kCourseEntries - 1][0], 'm');
    EXPECT_EQ(g_aCourse[kCourseEntries - 1][1], 1);
}

TEST_F(ProgramDataTest, MissingCourseIsAFailureWithAnEmptyTable) {
    ASSERT_TRUE(LoadCourse("data\\olvfej_tem.xml"));
    // A failed load after a good one clears the table instead of keeping the old entries.
    EXPECT_FALSE(LoadCourse("data\\none.xml"));
    EXPECT_EQ(g_aCourse[0][0], 0);
    EXPECT_EQ(g_nLastCourseEntry, 0);
}

TEST_F(ProgramDataTest, SentencesAreStoredAsLetterCodesAndCut) {
    std::string longText(700, 'a');
    WriteFile("data/s.xml", "<sentence0 text=\"Szép a nap.\"/>\n<sentence7 text=\"" + longText +
                                "\"/>\n<sentence8 text=\"no\"/>\n<sentence3/>\n");
    // Clears every slot so that the slot with no text reads zero from this file alone.
    memset(g_aSentences, 0, sizeof g_aSentences);
    ASSERT_TRUE(LoadSentences("data\\s.xml"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_aSentences[0])),
              TextToCodes("Szép a nap."));
    // 700 letters are cut to one byte under the slot size, which leaves room for the terminator.
    EXPECT_EQ(strlen(reinterpret_cast<const char*>(g_aSentences[7])), kSentenceBytes - 1u);
    // A sentence tag without text leaves its slot untouched.
    EXPECT_EQ(g_aSentences[3][0], 0);
    EXPECT_FALSE(LoadSentences("data\\none.xml"));
}

// A sentence of as many letters as its slot holds is kept whole, however many bytes
// its letters take in the file.
TEST_F(ProgramDataTest, ASentenceIsCutByLettersNotBytes) {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "sz";
    // 300 two-byte letters make 600 bytes in the file but 300 codes in the slot.
    WriteFile("data/s.xml", "<sentence1 text=\"" + text + "\"/>\n");
    memset(g_aSentences, 0, sizeof g_aSentences);
    ASSERT_TRUE(LoadSentences("data\\s.xml"));
    std::string codes = TextToCodes(text.c_str());
    ASSERT_EQ(codes.size(), 300u);
    EXPECT_EQ(strlen(reinterpret_cast<const char*>(g_aSentences[1])), codes.size());
    EXPECT_EQ(memcmp(g_aSentences[1], codes.data(), codes.size()), 0);
}

} // namespace
