#pragma once

#include "gl/api/helpers/WzGLBufferObject.h"
#include "gl/api/helpers/WzGLEnableStateCache.h"
#include "gl/api/helpers/WzGLVertexArrayState.h"
#include "gl/api/layers/WzGLImplCommon.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

class CWzGLLineTypeCacheCore;
class CWzGLShaderManagerCoreProfile;
class QOpenGLFunctions_3_3_Core;

/// The layer of an OpenGL 3.3 core profile. It keeps the fixed-function state itself, chooses before each draw the
/// program that emulates that state, and streams client arrays into buffers.
/// Passes and overlays each have a vertex array and buffers of their own, so an overlay disturbs no pass.
class WZRENDER_EXPORT CWzGLImplCoreProfile : public CWzGLImplCommon
{
public:
    enum class ProgramCreation
    {
        AllAtOnce,
        OnFirstUse ///< For a layer that lives for one pass, and must not link every program each time.
    };

    explicit CWzGLImplCoreProfile(CWzGLPlatformContextImpl* platformContext,
                                  ProgramCreation creation = ProgramCreation::AllAtOnce);
    ~CWzGLImplCoreProfile() override;

    void BeginDraw(const CWzViewDrawInfo* drawInfo) override;
    void EndDraw() override;
    void ResetProgramState() override;
    void BeginOverlayDraw(int kind = kTexturedOverlay) override;
    void EndOverlayDraw(int kind = kTexturedOverlay) override;

    void Enable(GLenum capability) override;
    void Disable(GLenum capability) override;
    void AlphaFunc(GLenum, float) override {}
    void SetTextureGivesAlphaOnly(bool) override {}
    void SetFlatShading() override {} // Shading follows the program of the pass.
    void SetSmoothShading() override {}
    void SetPointSize(float pixels) override;
    void SetLineWidth(float pixels) override;
    void SetLineStipple(int factor, std::uint16_t pattern) override;
    void DisableLineStipple() override { m_traits.lineStippleOn = false; }
    void SetPolygonStipple(const std::uint8_t* mask) override;
    void DisablePolygonStipple() override { m_traits.polygonStippleOn = false; }
    void SetClipPlane(int index, const double equation[4]) override;
    void DisableClipPlane(int index) override;

    void LoadProjectionMatrix(const double* matrix) override;
    void PushProjectionMatrix() override;
    void PopProjectionMatrix() override;
    void LoadModelViewMatrix(const double* matrix) override;
    void PushModelViewMatrix() override;
    void PopModelViewMatrix() override;
    const float* GetProjectionMatrix() const { return m_projection.data(); }
    /// Rises with every change of the projection, so that a program can tell whether it has the current one.
    std::uint64_t GetProjectionSerial() const { return m_projectionSerial; }

    void EnableAttributeArray(CWzGLAttributeKind kind) override;
    void DisableAttributeArray(CWzGLAttributeKind kind) override;
    bool IsAttributeArrayEnabled(CWzGLAttributeKind kind) const override;
    void DisableAllAttributeArrays() override;
    void SetCurrentAttribute(CWzGLAttributeKind kind, GLenum type, const void* value) override;
    void SetVertexArray(const OdGePoint3d* points, std::uint32_t count) override;
    void SetNormalArray(const float* normals, std::uint32_t count, bool single) override;
    void SetColorArray(const std::uint32_t* colours, std::uint32_t count) override;
    void SetOrderValueArray(const float* values, std::uint32_t count) override;
    void SetIndexArray(const std::uint32_t* indices, std::uint32_t count) override;
    void SetTexCoordArray(const float* coordinates, std::uint32_t count) override;
    void SetArrays(const CWzGLArraySet& arrays) override;
    void BindVBO(const VBOInfoWeak& vbo, std::uint32_t baseVertex, double orderValue, bool externalIndices) override;
    void ResetArrays() override;
    bool ApplyPrimitiveRestart(CWzGLPrimitiveRestart& request) override;
    /// Feeds a program's own float attribute, one element a vertex, from a buffer that lives until ResetArrays.
    virtual void SetAttributeArrayData(const CWzGLAttributeDesc& attribute, const void* data, std::uint32_t count);

    void DrawElements(GLenum mode, std::uint32_t count, const std::uint32_t* indices, std::uint32_t first) override;
    void DrawArrays(GLenum mode, std::uint32_t count, std::uint32_t first) override;
    void DrawTrianglesWireframe(std::uint32_t count, const std::uint32_t* indices, std::uint32_t first) override;
    void DrawStaticCircle(const OdGePoint3d* points, std::uint32_t pointCount, std::uint32_t indexCount,
                          const std::uint32_t* indices, std::uint32_t firstInBuffer) override;

    // Instances: many places of the same vertices in one draw.
    /// Floats an instance: its model matrix column by column, then its draw-order value.
    static constexpr std::size_t kInstanceFloats = 17;
    /// The instances of the Bind calls that follow, kInstanceFloats each.
    void SetInstanceData(std::span<const float> values);
    /// Feeds the model matrix and, where asked, the draw-order value from the instance data, from instance `first` on.
    void BindInstances(std::size_t first, bool withOrderValues);
    /// Gives the model matrix and the draw-order value their constant values again.
    void UnbindInstances(bool withOrderValues);
    /// DrawElements from the bound buffers, once for each of so many bound instances.
    void DrawElementsInstanced(GLenum mode, std::uint32_t count, std::uint32_t first, std::uint32_t instances);
    /// DrawArrays from the bound buffers, once for each of so many bound instances.
    void DrawArraysInstanced(GLenum mode, std::uint32_t first, std::uint32_t count, std::uint32_t instances);

    void EnableLighting() override;
    void DisableLighting() override;
    void SetLight(int index, const float direction[4], const float diffuse[4], const float ambient[4],
                  const float specular[4], const float* spotDirection, float spotCutoff) override;
    void DisableLight(int index) override;
    void SetLightAttenuation(GLenum, GLenum, float) override {} // The programs know only directional lights.
    void SetMaterialValue(GLenum parameter, float value) override;
    void SetMaterialColor(GLenum parameter, const float rgba[4]) override;
    void SetDefaultLightModel() override;

    bool SupportsVBODrawing() const override { return true; }
    bool IsCoreProfile() const override { return true; }
    CWzGLShaderManager* GetShaderManager() override;
    CWzGLShaderManagerCoreProfile* GetCoreShaderManager() { return m_shaderManager.get(); }
    QOpenGLFunctions_3_3_Core* GetCoreFunctions() const { return m_functions; }
    CWzGLLineTypeCache* GetLineTypeCache() override;
    void RecreateLineTypeCache() override;
    /// The model-view matrix that the programs are given, whichever program is current.
    const CWzGLMatrix4& GetModelView() const { return m_modelView; }
    void SetModelView(const CWzGLMatrix4& modelView);

protected:
    /// Points one attribute, or the indices, at a buffer that holds the given number of elements.
    virtual void BindAttributeBuffer(const CWzGLAttributeDesc& attribute, GLuint buffer, std::uint32_t count);
    /// Streams client data into the layer's own buffer for that attribute.
    virtual void UploadAttributeData(const CWzGLAttributeDesc& attribute, const void* data, std::size_t size,
                                     GLenum usage);
    void ApplyColor(std::uint32_t opaque, std::uint32_t rgba) override;
    void SetPolygonMode(GLenum mode) override;
    bool IsEnabled(GLenum capability) override;

    /// Sends the deferred enables and attribute switches.
    void ApplyDeferredState();
    /// Has the current program, if any, read the layer's state again.
    void SetupCurrentProgram();
    const WzGLCoreStuff::CWzGLVertexArrayState& GetCurrentVertexArray() const { return m_stream->vertexArray; }

    CWzGLMatrix4 m_modelView = kGLIdentityMatrix;
    std::uint32_t m_constantColour = 0; ///< Opaque; the colour of vertices without a colour array.
    std::uint32_t m_baseVertex = 0;     ///< Added to the indices of the next DrawElements.

private:
    /// A vertex array with the buffers into which client arrays are streamed.
    struct Stream
    {
        Stream(CWzGLImplCoreProfile* layer, bool withoutVertexArray);

        WzGLCoreStuff::CWzGLVertexArrayState vertexArray;
        std::array<WzGLCoreStuff::CWzGLBufferObject, kVertexAttributeCount> buffers;
    };

    /// So many index uploads can be in flight before the first one's buffer is written again.
    static constexpr std::size_t kIndexRingSize = 4;

    void SetCapability(GLenum capability, bool enabled);
    void SwitchStream(Stream& stream);
    void EnterOverlay();
    void LeaveOverlay(int kind);
    void ResumePass();
    void SetProjection(const CWzGLMatrix4& projection);
    void DrawHeldBack();
    void SetLighting(bool on);
    void BindVBOAttribute(const VBOInfoWeak& vbo, CWzGLAttributeDesc attribute);
    void SelectPassProgram(const CWzViewDrawInfo* drawInfo);
    void PrepareDrawProgram(GLenum mode);
    void PrepareStippleProgram(GLenum mode);
    void PrepareBlurredHighlightFaces();
    template <class DrawCall>
    void Draw(GLenum mode, const DrawCall& drawCall);

    QOpenGLFunctions_3_3_Core* const m_functions; ///< Owned by the Qt context.
    bool m_hasPointSpriteSwitch = false;
    bool m_allowsWideLines = false;
    WzGLCoreStuff::CWzGLEnableStateCache m_enableCache;
    std::unique_ptr<CWzGLShaderManagerCoreProfile> m_shaderManager;
    std::unique_ptr<CWzGLLineTypeCacheCore> m_lineTypeCache;

    Stream m_idleStream;
    Stream m_overlayStream;
    Stream m_mainStream;
    Stream* m_stream = &m_idleStream;
    std::array<WzGLCoreStuff::CWzGLBufferObject, kIndexRingSize> m_indexRing;
    WzGLCoreStuff::CWzGLBufferObject m_instanceBuffer;
    std::size_t m_ringPosition = 0;
    std::vector<float> m_floatVertices; ///< Scratch; only grows.

    /// The program that each open overlay interrupted, outermost first.
    std::vector<CWzGLShaderProgramCommon*> m_programStack;
    CWzGLMatrix4 m_projection = kGLIdentityMatrix;
    std::uint64_t m_projectionSerial = 0;
    std::vector<CWzGLMatrix4> m_projectionStack;
    std::vector<CWzGLMatrix4> m_modelViewStack;
    std::array<CWzGLVector4, kClipPlaneCount> m_clipPlanes{}; ///< All zero: off.
};
