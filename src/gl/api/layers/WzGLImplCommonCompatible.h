/*
 * Declares the compatibility-context variant of the common layer. Shared code in CWzGLImplCommon
 * runs passes, overlays and stencil clipping, and reaches the GL state through the virtual methods
 * overridden here. Pass, overlay and matrix calls come in pairs, and each begin or push needs its
 * end or pop. Enabled client arrays and clip planes are also tracked in bitsets on the object.
 */
#pragma once

#include "gl/api/layers/WzGLImplCommon.h"

#include <bitset>
#include <memory>

class CWzGLShaderManagerImpl;

/// The state of the fixed-function pipeline on a compatibility context: matrix stacks, lights, stipples, client
/// states and clip planes. Each pass and each outermost overlay leaves the GL attributes as it found them.
class WZRENDER_EXPORT CWzGLImplCommonCompatible : public CWzGLImplCommon
{
public:
    // Defined out of line, because CWzGLShaderManagerImpl is only declared here and the unique_ptr
    // needs the complete type to delete it.
    ~CWzGLImplCommonCompatible() override;

    void BeginDraw(const CWzViewDrawInfo* drawInfo) override;
    void EndDraw() override;
    void ResetDrawAttributes() override;
    void ResetProgramState() override;
    // C++ takes a default argument from the static type of the caller's expression, not from the
    // override that runs. The default must therefore stay equal in the base and in every override.
    void BeginOverlayDraw(int kind = kTexturedOverlay) override;
    void EndOverlayDraw(int kind = kTexturedOverlay) override;
    void BeginHighlightPass(int kind) override;
    void EndHighlightPass(int kind) override;

    void AlphaFunc(GLenum function, float reference) override;
    void SetTextureGivesAlphaOnly(bool on) override;
    void SetFlatShading() override;
    void SetSmoothShading() override;
    void SetPointSize(float pixels) override;
    void SetLineWidth(float pixels) override;
    void SetLineStipple(int factor, std::uint16_t pattern) override;
    void DisableLineStipple() override;
    void SetPolygonStipple(const std::uint8_t* mask) override;
    void DisablePolygonStipple() override;
    // The index counts from 0 and has to stay below kClipPlaneCount, the size of m_clipPlanes.
    void SetClipPlane(int index, const double equation[4]) override;
    void DisableClipPlane(int index) override;

    void LoadProjectionMatrix(const double* matrix) override;
    void PushProjectionMatrix() override;
    void PopProjectionMatrix() override;
    // The matrix may be null: the shared stencil code passes null before it draws a clip boundary
    // whose corners it has already transformed itself.
    void LoadModelViewMatrix(const double* matrix) override;
    void PushModelViewMatrix() override;
    void PopModelViewMatrix() override;

    void EnableAttributeArray(CWzGLAttributeKind kind) override;
    void DisableAttributeArray(CWzGLAttributeKind kind) override;
    bool IsAttributeArrayEnabled(CWzGLAttributeKind kind) const override;
    void DisableAllAttributeArrays() override;
    void SetCurrentAttribute(CWzGLAttributeKind kind, GLenum type, const void* value) override;
    void ResetArrays() override;

    void DrawTrianglesWireframe(std::uint32_t count, const std::uint32_t* indices, std::uint32_t first) override;
    void DrawStaticCircle(const OdGePoint3d* points, std::uint32_t pointCount, std::uint32_t indexCount,
                          const std::uint32_t* indices, std::uint32_t firstInBuffer) override;

    void EnableLighting() override;
    void DisableLighting() override;
    void SetLight(int index, const float direction[4], const float diffuse[4], const float ambient[4],
                  const float specular[4], const float* spotDirection, float spotCutoff) override;
    void DisableLight(int index) override;
    void SetLightAttenuation(GLenum light, GLenum parameter, float value) override;
    void SetMaterialValue(GLenum parameter, float value) override;
    void SetMaterialColor(GLenum parameter, const float rgba[4]) override;
    void SetDefaultLightModel() override;

    CWzGLShaderManager* GetShaderManager() override;
    // Nothing to do, as this class holds no line type cache that could go stale.
    void RecreateLineTypeCache() override {}

protected:
    // Protected, so an instance is made only as part of a derived class.
    explicit CWzGLImplCommonCompatible(CWzGLPlatformContextImpl* platformContext);

    void ApplyColor(std::uint32_t opaque, std::uint32_t rgba) override;
    void SetPolygonMode(GLenum mode) override;
    void SetFogCoordPointer(const float* values);

private:
    void SetFogCoord(float value);
    void DrawThickOutline(std::uint32_t count, const std::uint32_t* indices, std::uint32_t first);
    void DrawCircleFromArrays(const OdGePoint3d* points, std::uint32_t pointCount, std::uint32_t indexCount,
                              const std::uint32_t* indices);

    std::unique_ptr<CWzGLShaderManagerImpl> m_shaderManager;
    // OpenGL 1.4; null on an older driver, where no program reads the order values either.
    PFNGLFOGCOORDFPROC m_glFogCoordf = nullptr;
    PFNGLFOGCOORDPOINTERPROC m_glFogCoordPointer = nullptr;
    // One bit for each attribute kind, so a kind must be below kVertexAttributeCount.
    std::bitset<kVertexAttributeCount> m_clientArrays;
    std::bitset<kClipPlaneCount> m_clipPlanes;
    // Tells the outermost overlay from nested ones, since only the outermost saves and restores
    // the GL attributes.
    std::uint64_t m_overlayDepth = 0;
    std::uint32_t m_colourBeforeOverlay = 0;
};
