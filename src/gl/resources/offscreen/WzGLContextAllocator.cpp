/*
 * Hands the calling thread one off-screen context per slot, made on first use and kept until the
 * slot is emptied. A slot's record is shared by thread storage and a registry, so a record that
 * the registry alone still holds belongs to a released slot or an ended thread and can be swept.
 * Window creation is posted to the GUI thread by record address, which is looked up in the
 * registry before use. Released contexts of the default format pass through a reserve to whichever
 * thread asks next. No method here holds the registry lock and the reserve lock together.
 */
#include "gl/resources/offscreen/WzGLContextAllocator.h"

#include "gl/resources/driver/WzDriverBlacklist.h"
#include "gl/resources/offscreen/WzQGLContext.h"
#include "kernel/WzSystemServices.h"

#include <QCoreApplication>
#include <QThread>

namespace
{
constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;

bool UsesFramebuffer()
{
    return WzSettings().kernelOptions.Has(KernelOption::OffscreenFrameBuffer);
}

std::shared_ptr<CWzQGLContext> NewContext(const QSurfaceFormat& format, QSize size)
{
    return std::shared_ptr<CWzQGLContext>(CreateQGLContext(format, size, nullptr, UsesFramebuffer()));
}
} // namespace

const unsigned char CWzGLContextAllocator::nMaxThreadContexts = kSlotCount;

CWzGLContextAllocator& CWzGLContextAllocator::globalAllocator()
{
    static CWzGLContextAllocator allocator;
    return allocator;
}

CWzGLContextAllocator::CWzGLContextAllocator()
{
    using Self = CWzGLContextAllocator;
    // The first caller may be a worker thread, so the object moves to the GUI thread, where its
    // queued slots then run. A blocking signal emitted from that same thread would wait for itself
    // for ever.
    moveToThread(QCoreApplication::instance()->thread());
    connect(this, &Self::SignalCreateGLContext, this, &Self::SlotCreateGLContext, Qt::BlockingQueuedConnection);
    connect(this, &Self::SignalDestroyGLContext, this, &Self::SlotDestroyGLContext, Qt::BlockingQueuedConnection);
    // This object outlives the application object, which windows and contexts must not.
    qAddPostRoutine([] { globalAllocator().deallocateContexts(); });
}

bool CWzGLContextAllocator::isOnGuiThread() const
{
    return QThread::currentThread() == thread();
}

QSurfaceFormat CWzGLContextAllocator::defaultFormat() const
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapBehavior(QSurfaceFormat::SingleBuffer);
    // A framebuffer brings its own depth and stencil buffers, so the window needs them only when
    // it is itself the drawing target.
    if (!UsesFramebuffer())
    {
        format.setDepthBufferSize(kDepthBits);
        format.setStencilBufferSize(kStencilBits);
    }
    return format;
}

CWzGLContextAllocator::ContextPtr CWzGLContextAllocator::contextOf(CtxData* data)
{
    const QReadLocker lock(&m_registryLock);
    // A stale address is compared but not followed, as data is dereferenced only once the registry
    // is known to hold it. The result shares ownership, so the context outlives the lock.
    return m_registry.contains(data) ? data->context : nullptr;
}

CWzGLContextAllocator::ContextPtr CWzGLContextAllocator::contextInSlot(unsigned char slot)
{
    return slot < kSlotCount ? contextOf(m_slots[slot].localData().get()) : nullptr;
}

CWzQGLContext* CWzGLContextAllocator::allocateContext(unsigned char slot, const QSurfaceFormat* format)
{
    return allocateContext(slot, QSize(0, 0), format);
}

CWzQGLContext* CWzGLContextAllocator::allocateContext(unsigned char slot, QSize size, const QSurfaceFormat* format)
{
    if (CWzDriverBlacklist::DriverFlags() == kDriverForbidsOpenGL || slot >= kSlotCount)
        return nullptr;
    ContextPtr context = contextInSlot(slot);
    if (!context)
        context = fillSlot(slot, size, format);
    if (!context)
        return nullptr;

    // One that was first asked for without a size has no surface yet.
    if (!context->IsSurfaceCreated())
    {
        context->Resize(size);
        context->CreateSurface();
    }
    // A first request of 0 by 0 gives a context without a surface, which cannot be made current.
    // That is accepted for an empty size and is a failure for any other.
    if (!context->MakeCurrent() && !size.isEmpty())
        return nullptr;
    context->Resize(size);
    return context.get();
}

CWzGLContextAllocator::ContextPtr CWzGLContextAllocator::fillSlot(unsigned char slot, QSize size,
                                                                  const QSurfaceFormat* format)
{
    if (GetWzSystemServices()->IsContextCreationForbidden())
        return nullptr;
    ContextPtr context = format ? nullptr : getContextFromDefaultReserve(size);
    if (!context)
        context = NewContext(format ? *format : defaultFormat(), size);
    if (!context)
        return nullptr;

    const auto data = std::make_shared<CtxData>(CtxData{context});
    m_slots[slot].setLocalData(data);
    {
        // The record must be registered before the window is requested, because SlotCreateGLWindow
        // ignores an address that the registry lacks.
        const QWriteLocker lock(&m_registryLock);
        m_registry[data.get()] = data;
    }
    if (!context->IsSurfaceCreated())
        createGLWindow(data.get());
    // From a worker the window request is merely queued, so Create may reach the surface first.
    // Whichever comes second finds it made and leaves it alone.
    if (context->Create())
        return context;

    context->DetachFromThread();
    emptySlot(slot);
    return nullptr;
}

void CWzGLContextAllocator::emptySlot(unsigned char slot)
{
    m_slots[slot].setLocalData(nullptr);
    QMetaObject::invokeMethod(this, &CWzGLContextAllocator::releaseContexts, Qt::QueuedConnection);
}

void CWzGLContextAllocator::createGLWindow(CtxData* data)
{
    QMetaObject::invokeMethod(this, [this, data] { SlotCreateGLWindow(data); });
}

bool CWzGLContextAllocator::releaseContext(unsigned char slot)
{
    ContextPtr context = contextInSlot(slot);
    if (!context)
        return false;
    context->Release();
    context->DetachFromThread();
    // This thread lets go first, so that it is the GUI thread that destroys a context which the reserve refuses.
    growReserve(std::move(context));
    emptySlot(slot);
    return true;
}

bool CWzGLContextAllocator::deallocateContext(unsigned char slot)
{
    ContextPtr context = contextInSlot(slot);
    if (!context)
        return false;
    context->Release();
    context->DetachFromThread();
    // This share has to go before the record's is reset on the GUI thread, or the context would be
    // destroyed here. The record itself lives on in thread storage until emptySlot.
    context.reset();

    CtxData* data = m_slots[slot].localData().get();
    if (isOnGuiThread())
        SlotDestroyGLContext(data);
    else
        emit SignalDestroyGLContext(data);
    emptySlot(slot);
    return true;
}

void CWzGLContextAllocator::releaseContexts()
{
    const QWriteLocker lock(&m_registryLock);
    std::erase_if(m_registry, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void CWzGLContextAllocator::deallocateContexts()
{
    {
        const QWriteLocker lock(&m_registryLock);
        // Other threads' storage may still hold the records, so clearing the registry alone would
        // leave their contexts alive. Their next request no longer finds the address and fills the
        // slot anew.
        for (const auto& [address, data] : m_registry)
            data->context.reset();
        m_registry.clear();
    }
    deallocateReserve();
}

void CWzGLContextAllocator::SlotCreateGLContext(CtxData* data)
{
    if (const ContextPtr context = contextOf(data))
        context->Create();
}

void CWzGLContextAllocator::SlotCreateGLWindow(CtxData* data)
{
    if (const ContextPtr context = contextOf(data))
        context->CreateSurface();
}

void CWzGLContextAllocator::SlotDestroyGLContext(CtxData* data)
{
    const QWriteLocker lock(&m_registryLock);
    data->context.reset();
}

void CWzGLContextAllocator::reserve(QSize size, unsigned count)
{
    // With 8 hardware threads the automatic size is 16. A count of 0 prepares none.
    m_reserveTarget = count == kAutomaticReserve ? 2 * unsigned(QThread::idealThreadCount()) : count;
    growDefaultReserve(size);
}

void CWzGLContextAllocator::growDefaultReserve(QSize size)
{
    QMetaObject::invokeMethod(this, [this, size] { SlotGrowDefaultReserve(size); });
}

void CWzGLContextAllocator::SlotGrowDefaultReserve(QSize size)
{
    const QWriteLocker lock(&m_reserveLock);
    while (m_reserve.size() < m_reserveTarget)
    {
        const ContextPtr context = NewContext(defaultFormat(), size);
        if (!context)
            return;
        // Only the window is prepared. The GL context is made later by Create, on the thread that
        // takes this one over.
        context->CreateSurface();
        m_reserve.push_back(context);
    }
}

void CWzGLContextAllocator::growReserve(ContextPtr context)
{
    const QWriteLocker lock(&m_reserveLock);
    // GetFormat gives the format that was asked for, so it can be compared with the default. The
    // target is no upper limit: released contexts are added beyond it.
    if (context->GetFormat() == defaultFormat())
        m_reserve.push_back(context);
    context.reset();
}

CWzGLContextAllocator::ContextPtr CWzGLContextAllocator::getContextFromDefaultReserve(QSize size)
{
    QWriteLocker lock(&m_reserveLock);
    if (m_reserve.size() < m_reserveTarget)
    {
        // On the GUI thread growDefaultReserve runs its slot at once, and that slot takes this
        // same lock, so holding it here would deadlock. On other threads the growth comes later,
        // and the search may still find nothing.
        lock.unlock();
        growDefaultReserve(size);
        lock.relock();
    }
    // The application's format may have changed since a context was put by.
    const auto found = std::ranges::find(m_reserve, defaultFormat(), &CWzQGLContext::GetFormat);
    if (found == m_reserve.end())
        return nullptr;
    ContextPtr context = std::move(*found);
    m_reserve.erase(found);
    return context;
}

void CWzGLContextAllocator::deallocateReserve()
{
    const QWriteLocker lock(&m_reserveLock);
    m_reserve.clear();
}
