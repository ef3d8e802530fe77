/*
 * Lets a test see in what order a draw context is driven. Each Context writes through a const
 * reference into its device's mutable lists, so it must not outlive the device: even its
 * destructor notes a step. Nothing here empties the lists, so they add up over passes until a test
 * clears them.
 */
#pragma once

#include "devices/WzBitmapDeviceImpl.h"
#include "views/context/WzGsMetafileContext.h"

#include <functional>
#include <string>
#include <vector>

/// A bitmap device whose views draw with the base context, the one that every renderer builds on. It notes the
/// steps of their passes and the lines that arrive, in eye coordinates.
class SpyDevice : public OdStaticRxObject<CWzBitmapDeviceImpl>
{
public:
    class Context : public CWzGsMetafileContext
    {
    public:
        explicit Context(const SpyDevice& device) : m_spy(device) { m_spy.Note("create"); }
        ~Context() override { m_spy.Note("destroy"); }

        void BeginUpdate(const CWzViewDrawInfo& info) override
        {
            CWzGsMetafileContext::BeginUpdate(info);
            m_spy.drawnViews.push_back(info.GetWzView());
            m_spy.Note("begin");
        }
        void DrawObject(const OdGiDrawable* drawable) override
        {
            m_spy.Note("draw");
            // Runs when "draw" is already noted but the base has not yet seen the drawable.
            if (m_spy.beforeDraw)
                m_spy.beforeDraw(drawable);
            CWzGsMetafileContext::DrawObject(drawable);
        }
        void EndUpdate() override
        {
            // Noted before the base ends the pass, just as "begin" is noted after the base has
            // begun it, so both marks lie within the base's pass.
            m_spy.Note("end");
            CWzGsMetafileContext::EndUpdate();
        }

        using CWzGsMetafileContext::polylineOut;
        void polylineOut(OdInt32 count, const OdGePoint3d* points) override
        {
            // The points are copied and not passed on to the base. Each call adds one entry: a
            // count of 3 gives one line of 3 points.
            m_spy.lines.emplace_back(points, points + count);
        }

    protected:
        const SpyDevice& m_spy;
    };

    CWzViewDrawContext* CreateDrawContext(int, void*, int) const override
    {
        return makeContext ? makeContext() : new Context(*this);
    }

    CWzViewImpl& View(int index = 0) { return *static_cast<CWzViewImpl*>(viewAt(index)); }
    void Note(std::string step) const { steps.push_back(std::move(step)); }

    std::function<Context*()> makeContext;
    std::function<void(const OdGiDrawable*)> beforeDraw;
    mutable std::vector<std::string> steps;
    mutable std::vector<const CWzView*> drawnViews;
    mutable std::vector<std::vector<OdGePoint3d>> lines;
};
