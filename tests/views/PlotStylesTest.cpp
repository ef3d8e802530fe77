/*
 * Checks how plot style tables are looked up in a temporary folder, remembered by the shared cache
 * and applied to a drawing context.
 */
#include "kernel/WzSettings.h"
#include "views/plotstyles/WzGiContextForDbDatabase.h"
#include "views/plotstyles/WzPlotStyleCache.h"

#include <QFile>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
struct PlotStyles : testing::Test
{
    // The cache outlives the test, so it must forget the tables and failures that belong to this
    // temporary folder.
    ~PlotStyles() override { cache.Reset(); }

    void WriteTable(const QString& name, const char* text = "plotstyles color\n* color=1,2,3\n")
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    bool IsStyled() const { return context.plotStyleType() != OdGiContext::kPsNone; }

    // Must be declared before the setting, whose initializer reads its path.
    QTemporaryDir folder;
    QScopedValueRollback<CWzString> setting{WzSettings().plotStyleFolder, folder.path() + "/"};
    CWzPlotStyleCache& cache = *CWzPlotStyleCache::GetCache();
    OdStaticRxObject<CWzGiContextForDbDatabase> context;
};
} // namespace

TEST_F(PlotStyles, AFailureIsRememberedUntilReset)
{
    WriteTable("broken", "no table");
    EXPECT_FALSE(cache.GetTable("broken"));
    EXPECT_FALSE(cache.GetTable(""));
    EXPECT_FALSE(cache.GetTable("late"));
    WriteTable("late");
    // The file exists by now, but the failed lookup before it was written still counts until the
    // reset.
    EXPECT_FALSE(cache.GetTable("late"));
    cache.Reset();
    EXPECT_TRUE(cache.GetTable("late"));
}

TEST_F(PlotStyles, ATableIsAppliedOncePerInvalidationAndNotWhileHidden)
{
    WriteTable("mono");
    context.ApplyPlotStyleTable("mono");
    context.ApplyPlotStyleTable("");
    EXPECT_TRUE(IsStyled());

    context.Invalidate();
    {
        const CWzPlotStyleDisplayScope hidden(&context, false);
        context.ApplyPlotStyleTable("mono");
        EXPECT_FALSE(IsStyled());
    }
    // Leaving the scope brings the style back, and the next call takes effect again, unlike the
    // second call before the invalidation.
    EXPECT_TRUE(IsStyled());
    context.ApplyPlotStyleTable("");
    EXPECT_FALSE(IsStyled());
}
