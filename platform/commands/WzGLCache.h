#pragma once

#include <cstdint>
#include <optional>

class OdGeMatrix3d;
struct CWzGLLightRecord;
struct CWzIndexedVertexData;
struct VBOInfoWeak;

/// The OpenGL drawing of a pass, recorded once and replayed under other matrices.
/// Recorded, replayed and cleared while the GL context that it was made for is current.
class CWzGLCache
{
public:
    virtual ~CWzGLCache() = default;

    virtual void Clear() = 0;
    /// Between these two, a draw context that was made on the cache draws into it.
    virtual void BeginRecording() = 0;
    virtual void EndRecording() = 0;
    virtual bool IsRecording() const = 0;
    virtual bool IsRecorded() const = 0;
    /// Draws into a viewport of the given size in pixels.
    virtual void Replay(int width, int height, const OdGeMatrix3d& projection, const OdGeMatrix3d& modelView) = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool UsesDisplayLists() const = 0;
    /// Makes the GL object that will hold the recording, if one is needed.
    virtual void Create() = 0;

    // How the renderer records on the core profile, which has no display lists. Ignored outside a recording.
    /// Column-major.
    virtual void RecordTransformState(const float matrix[16]) = 0;
    /// The normal and the colour serve where the buffer of that kind is 0.
    virtual void RecordVertexState(const std::uint64_t names[6], std::uint32_t indexType, const float normal[3],
                                   std::uint32_t colour) = 0;
    /// The index type is 0 for a draw without indices.
    virtual void RecordDrawArrays(std::uint32_t indexType, std::uint32_t mode, std::uint32_t count,
                                  std::uint32_t first) = 0;
    virtual void RecordLight(const CWzGLLightRecord& light) = 0;
    virtual void RecordDisableLight(std::uint32_t index) = 0;
    virtual void RecordMaterialColor(std::uint32_t parameter, const float rgba[4]) = 0;
    /// Copies the data into buffers that the cache owns.
    virtual std::optional<VBOInfoWeak> CreateVBO(CWzIndexedVertexData data) = 0;
};
