find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets OpenGL PrintSupport Pdf)
set(OpenGL_GL_PREFERENCE LEGACY)
find_package(OpenGL REQUIRED)
find_package(Threads REQUIRED)

find_library(CLIPPER_LIBRARY polyclipping REQUIRED)
find_path(HERSHEY_FONT_DIR rowmans.jhf PATHS /usr/share /usr/local/share PATH_SUFFIXES hershey-fonts REQUIRED)
