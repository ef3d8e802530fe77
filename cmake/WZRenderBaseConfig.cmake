# Gives the targets WZRenderBase::WZRenderBase (the library and its platform) and WZRenderBase::WZHost (with the
# example host's start-up, documents and windows on top).
include(CMakeFindDependencyMacro)
find_dependency(Qt5 5.15 COMPONENTS Core Gui Widgets OpenGL PrintSupport)
if(NOT DEFINED OpenGL_GL_PREFERENCE)
    set(OpenGL_GL_PREFERENCE LEGACY)
endif()
find_dependency(OpenGL)
include(${CMAKE_CURRENT_LIST_DIR}/WZRenderBaseTargets.cmake)
