// The developers' table tool and the curve component.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "src/camera/devtools/DrawBesizerLine.h"
#include "src/camera/devtools/ReadAnimationNameDtatCsv.h"
#include "tests/camera/CameraFixture.h"
#include "tests/support/TempFolder.h"

namespace camtest {
namespace {

using Csv = ReadAnimationNameDtatCsv;

class CsvFiles : public ::testing::Test {
protected:
    gh::test::TempFolder dir;
    // Binary mode keeps each "\n" as one byte. The unnamed stream is destroyed at the end of its
    // statement, so the text is flushed and the file closed before the path is returned to a
    // reader.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir.Path() / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Reads the raw bytes without newline translation, so a test can compare a saved file exactly,
    // line ends included.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(CsvFiles, HeaderLineDuplicatesShortRowsAndLongRows) {
    // The 2 passed to ReadCsv counts lines from one: "junk line" is skipped and "a,b,c,a" gives
    // the columns. The second "a" stands at zero-based index 3 and comes back as "a3", which keeps
    // the names distinct. The short row "5,6" is filled with empty strings up to four cells.
    const std::string path = Write("a.csv", "junk line\na,b,c,a\n1,2,3,4\n5,6\n");
    std::optional<CsvTable> t = Csv::ReadCsv(path, 2);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->columns, (std::vector<std::string>{"a", "b", "c", "a3"}));
    ASSERT_EQ(t->rows.size(), 2u);
    EXPECT_EQ(t->rows[1], (std::vector<std::string>{"5", "6", "", ""}));

    gh::LogCapture logs;
    // A row longer than the header fails the whole read rather than losing its third value; a
    // missing file and an empty path give the same empty result.
    EXPECT_FALSE(Csv::ReadCsv(Write("b.csv", "a,b\n1,2,3\n"), 1));
    EXPECT_FALSE(Csv::ReadCsv((dir.Path() / "missing.csv").string(), 1));
    EXPECT_FALSE(Csv::ReadCsv("", 1));
}

TEST_F(CsvFiles, SaveRefusesValuesWithCommasAndWritesNothingWithoutRows) {
    CsvTable t;
    t.columns = {"name", "value"};
    t.rows = {{"x", "1,5"}};
    const std::string out = (dir.Path() / "out.csv").string();
    gh::LogCapture logs;
    EXPECT_FALSE(Csv::SaveCsv(t, out));
    EXPECT_TRUE(logs.Contains("1,5"));
    EXPECT_FALSE(std::filesystem::exists(out)) << "never 15 instead of 1,5";

    t.rows.clear();
    // Columns alone are not enough: with no rows, or with no table, SaveCsv returns false before
    // it creates the file.
    EXPECT_FALSE(Csv::SaveCsv(t, out));
    EXPECT_FALSE(Csv::SaveCsv(std::nullopt, out));
    EXPECT_FALSE(std::filesystem::exists(out));

    // An empty first cell is written as nothing before its comma and must survive the way back, so
    // the rows read again equal the rows saved.
    t.rows = {{"x", "15"}, {"", "y"}};
    EXPECT_TRUE(Csv::SaveCsv(t, out));
    EXPECT_EQ(Read(out), "name,value\nx,15\n,y\n");
    std::optional<CsvTable> back = Csv::ReadCsv(out, 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rows, t.rows);
}

TEST_F(CsvFiles, AnimationIndexByClass) {
    const std::string path =
        Write("anim.csv", "top,middle,name\nPeople,Walk,walk1\nPeople,Walk,walk2\n,Skip,none\nPeople,Sit,sit1\n");
    ASSERT_TRUE(Csv::LoadK(path));
    // The row with an empty first column is skipped. Had it been kept, the index would hold a
    // second, blank key beside "People".
    ASSERT_EQ(Csv::allAnimDict.size(), 1u);
    const AnimDaLei& people = Csv::allAnimDict.at("People");
    EXPECT_EQ(people.ZhongLeiDict.at("Walk").xiaoLei, (std::vector<std::string>{"walk1", "walk2"}));
    EXPECT_EQ(people.ZhongLeiDict.at("Sit").xiaoLei.size(), 1u);
    EXPECT_FALSE(Csv::LoadK(Write("two.csv", "a,b\n1,2\n")));
    EXPECT_TRUE(Csv::SaveK((dir.Path() / "123.csv").string()));
    // rfind with position 0 can match only at the very start, so this checks the header line and
    // leaves the rest of the file open.
    EXPECT_EQ(Read((dir.Path() / "123.csv").string()).rfind("用户名,密码,年纪\n", 0), 0u);
}

class Curve : public CameraFixture {
protected:
    // The shared point list outlives scenes (as the component keeps it): start each test empty.
    void SetUp() override { DrawBesizerLine::lsPoint.clear(); }
    void TearDown() override { DrawBesizerLine::lsPoint.clear(); }
    // The points are filled in after AddComponent, so a test must call Step before it reads
    // samples. They are read from the LineRenderer on the same object. A null marker is allowed
    // and leaves the curve with nothing to move.
    DrawBesizerLine* MakeCurve(std::vector<Vec3> points, gh::Transform* marker) {
        auto* o = gh::SceneObject::Create("Curve");
        o->AddComponent<gh::LineRenderer>();
        auto* c = o->AddComponent<DrawBesizerLine>();
        for (const Vec3& p : points) {
            auto* pt = gh::SceneObject::Create("P");
            pt->transform()->SetPosition(p);
            c->basePoint.emplace_back(pt);
        }
        c->sphere = marker;
        return c;
    }
};

TEST_F(Curve, ThreePointsGiveOneHundredFiftySamplesAndTheMarkerStopsAtTheEnd) {
    gh::Transform* marker = MakeTarget({});
    DrawBesizerLine* c = MakeCurve({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, marker);
    Step();
    auto* line = c->gameObject()->GetComponent<gh::LineRenderer>();
    // Each control point accounts for 50 samples: 3 × 50 = 150.
    EXPECT_EQ(line->positionCount(), 150);
    ExpectNear(line->GetPosition(0), {0, 0, 0});
    ExpectNear(line->GetPosition(75), {10, 0, 0});  // half way: the middle point
    // From sample 0 to sample 149 there are 149 moves, at a sixtieth of a second each about 2.48
    // s; the extra 0.05 s is slack. The further second below shows that the marker neither wraps
    // round nor runs on.
    StepSeconds(149.0f / 60.0f + 0.05f);
    EXPECT_EQ(marker->localPosition, DrawBesizerLine::lsPoint.back());
    StepSeconds(1.0f);
    EXPECT_EQ(marker->localPosition, DrawBesizerLine::lsPoint.back());
}

TEST_F(Curve, ClosedPathsJoinAndShortPathsDrawNothing) {
    const std::vector<Vec3> ring{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 0}};
    // The path ends where it starts, so the extra control points come from across the seam:
    // ring[2], the point before the end, goes in front, and ring[1], the point after the start,
    // goes behind. The curve then passes the joint without a kink.
    std::vector<Vec3> padded = DrawBesizerLine::PathControlPointGenerator(ring);
    EXPECT_EQ(padded.front(), ring[2]);
    EXPECT_EQ(padded.back(), ring[1]);
    EXPECT_TRUE(DrawBesizerLine::PathControlPointGenerator({{1, 2, 3}}).empty());

    DrawBesizerLine* one = MakeCurve({{1, 0, 0}}, nullptr);
    Step();
    EXPECT_EQ(one->gameObject()->GetComponent<gh::LineRenderer>()->positionCount(), 0);
    EXPECT_TRUE(DrawBesizerLine::lsPoint.empty());
    // Two curves share their point list.
    MakeCurve({{0, 0, 0}, {5, 0, 0}}, nullptr);
    MakeCurve({{0, 0, 5}, {5, 0, 5}}, nullptr);
    Step();
    // Two curves of two points give 2 × 2 × 50 = 200 samples, so the second curve adds to the list
    // and does not replace it.
    EXPECT_EQ(DrawBesizerLine::lsPoint.size(), 200u);
}

}  // namespace
}  // namespace camtest
