#pragma once

#include "common/WzExport.h"

#include <QObject>
#include <QReadWriteLock>
#include <QSize>
#include <QSurfaceFormat>
#include <QThreadStorage>

#include <array>
#include <deque>
#include <map>
#include <memory>

class CWzQGLContext;

/// Gives every thread off-screen GL contexts of its own, in numbered slots, and keeps owning them. It lives on the GUI
/// thread, where it prepares surfaces and destroys contexts; any thread may call it. Released contexts of the
/// default format wait in a reserve for the next thread. All contexts go with the application object.
class WZRENDER_EXPORT CWzGLContextAllocator : public QObject
{
    Q_OBJECT

public:
    /// One slot of one thread.
    struct CtxData
    {
        std::shared_ptr<CWzQGLContext> context;
    };

    static const unsigned char nMaxThreadContexts;
    /// As a reserve size: twice the processor's threads.
    static constexpr unsigned kAutomaticReserve = 0xFFFFFFFF;

    /// Must first be called while the application object exists.
    static CWzGLContextAllocator& globalAllocator();

    /// The calling thread's context of that slot, current and resized. The format serves only a new context.
    /// Null when the driver or the application forbids OpenGL, or no context can be made.
    CWzQGLContext* allocateContext(unsigned char slot, QSize size, const QSurfaceFormat* format = nullptr);
    CWzQGLContext* allocateContext(unsigned char slot, const QSurfaceFormat* format = nullptr);
    /// Both empty the calling thread's slot, and answer false when it was empty.
    bool releaseContext(unsigned char slot);
    /// Waits for the GUI thread, which destroys the context.
    bool deallocateContext(unsigned char slot);
    /// Destroys what released slots and ended threads have left behind.
    Q_INVOKABLE void releaseContexts();
    /// Destroys the contexts of all threads, none of which may be drawing, and the reserve.
    void deallocateContexts();

    /// Has the GUI thread keep so many contexts ready.
    void reserve(QSize size, unsigned count);
    QSurfaceFormat defaultFormat() const;

signals:
    void SignalCreateGLContext(CtxData* data);
    void SignalDestroyGLContext(CtxData* data);

protected slots:
    void SlotCreateGLContext(CtxData* data);
    void SlotCreateGLWindow(CtxData* data);
    void SlotDestroyGLContext(CtxData* data);
    void SlotGrowDefaultReserve(QSize size);

private:
    using ContextPtr = std::shared_ptr<CWzQGLContext>;
    static constexpr std::size_t kSlotCount = 16;

    CWzGLContextAllocator();

    bool isOnGuiThread() const;
    /// Null for a slot that is gone or empty.
    ContextPtr contextOf(CtxData* data);
    ContextPtr contextInSlot(unsigned char slot);
    ContextPtr fillSlot(unsigned char slot, QSize size, const QSurfaceFormat* format);
    void emptySlot(unsigned char slot);
    void createGLWindow(CtxData* data);
    ContextPtr getContextFromDefaultReserve(QSize size);
    void growDefaultReserve(QSize size);
    void growReserve(ContextPtr context);
    void deallocateReserve();

    std::array<QThreadStorage<std::shared_ptr<CtxData>>, kSlotCount> m_slots;
    QReadWriteLock m_registryLock; ///< Also guards the context pointer of every slot.
    std::map<CtxData*, std::shared_ptr<CtxData>> m_registry;
    QReadWriteLock m_reserveLock;
    std::deque<ContextPtr> m_reserve;
    std::atomic<std::size_t> m_reserveTarget = 0;
};
