// The frame helper's geometry as values: the hit-test table and the maximised inset at 100, 150 and 200 %.
#include "libTitle/frame/TitleFrame.h"

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
    float scale;
    int border;    // trunc(6 x scale)
    int barHeight; // trunc(40 x scale)
    int frame;     // the width by which the system lets a maximised thick frame hang over the monitor
};
const ScaleCase kScales[] = {{1.0f, 6, 40, 8}, {1.5f, 9, 60, 12}, {2.0f, 12, 80, 16}};

TEST(TitleFrame, TheBarAndTheBorderScaleAsTheModuleScales)
{
    for (const ScaleCase& c : kScales) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        EXPECT_EQ(LibTitleFrame_BarHeight(c.scale), c.barHeight);
        EXPECT_EQ(LibTitleFrame_ResizeBorder(c.scale), c.border);
    }
    // The product is rounded to single precision before it is truncated, as the module does: 40 x 1.15f is
    // 45.99999905 exactly, 46 as a float (an x87 build keeping 80 bits would give 45).
    EXPECT_EQ(LibTitleFrame_BarHeight(1.15f), 46);
    EXPECT_EQ(LibTitleFrame_BarHeight(1.25f), 50);
}

// Every zone of the table, its first and last pixel, in a window of 600 x 400.
TEST(TitleFrame, HitTestTableAtEveryScale)
{
    constexpr int w = 600;
    constexpr int h = 400;
    for (const ScaleCase& c : kScales) {
        const int b = c.border;
        struct Point {
            int x, y;
            LRESULT hit;
        };
        const Point points[] = {
            {0, 0, HTTOPLEFT},           {b - 1, b - 1, HTTOPLEFT},         {w - 1, 0, HTTOPRIGHT},
            {w - b, b - 1, HTTOPRIGHT},  {0, h - 1, HTBOTTOMLEFT},          {b - 1, h - b, HTBOTTOMLEFT},
            {w - 1, h - 1, HTBOTTOMRIGHT}, {w - b, h - b, HTBOTTOMRIGHT},   {0, h / 2, HTLEFT},
            {b - 1, b, HTLEFT},          {b - 1, h - b - 1, HTLEFT},        {w - 1, h / 2, HTRIGHT},
            {w - b, b, HTRIGHT},         {b, 0, HTTOP},                     {w - b - 1, b - 1, HTTOP},
            {b, h - 1, HTBOTTOM},        {w - b - 1, h - b, HTBOTTOM},      {b, b, HTCLIENT},
            {w - b - 1, h - b - 1, HTCLIENT}, {w / 2, c.barHeight / 2, HTCLIENT}, {w / 2, h / 2, HTCLIENT},
        };
        for (const Point& p : points) {
            SCOPED_TRACE(testing::Message() << "scale " << c.scale << " at " << p.x << "," << p.y);
            EXPECT_EQ(LibTitleFrame_HitTest(p.x, p.y, w, h, c.scale, FALSE), p.hit);
            EXPECT_EQ(LibTitleFrame_HitTest(p.x, p.y, w, h, c.scale, TRUE), HTCLIENT) << "no resize band while maximised";
        }
    }
}

TEST(TitleFrame, MaximisedTheClientAreaIsTheWorkAreaAtEveryScale)
{
    const RECT works[] = {{0, 0, 1280, 984}, {0, 40, 1920, 1080}, {-1920, 0, 0, 1040}};
    for (const ScaleCase& c : kScales) {
        for (const RECT& work : works) {
            SCOPED_TRACE(testing::Message() << "scale " << c.scale << " work " << work.left << "," << work.top);
            // Where the system puts a maximised thick-framed window: over the work area by its frame.
            const RECT proposed = {work.left - c.frame, work.top - c.frame, work.right + c.frame, work.bottom + c.frame};
            RECT client = {};
            ASSERT_TRUE(LibTitleFrame_MaximizedClient(&proposed, &work, &client));
            EXPECT_EQ(client.left, work.left);
            EXPECT_EQ(client.top, work.top) << "the bar at the top of the work area, not under its edge";
            EXPECT_EQ(client.right, work.right);
            EXPECT_EQ(client.bottom, work.bottom);
        }
    }
}

TEST(TitleFrame, AWindowOffTheWorkAreaKeepsItsRectangle)
{
    const RECT work = {0, 0, 1280, 984};
    const RECT elsewhere = {2000, 0, 2600, 400};
    RECT client = {};
    EXPECT_FALSE(LibTitleFrame_MaximizedClient(&elsewhere, &work, &client));
    EXPECT_TRUE(EqualRect(&client, &elsewhere));
    EXPECT_FALSE(LibTitleFrame_MaximizedClient(nullptr, &work, &client));
}

TEST(TitleFrame, NothingIsAttachedToWhatIsNoWindow)
{
    EXPECT_FALSE(LibTitleFrame_Attach(nullptr, 1.0f));
    EXPECT_FALSE(LibTitleFrame_SetScale(nullptr, 1.0f));
    EXPECT_FALSE(LibTitleFrame_AttachBar(nullptr));
    EXPECT_EQ(LibTitleFrame_Scale(nullptr), 0.0f);
}

} // namespace
