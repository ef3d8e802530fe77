# The shared libraries, their headers under one include root, and the package that find_package(WZRenderBase) reads.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(libraries WZOs WZSdk ZUVEDOZA WZCommandsBase WZRenderBase WZHost)
set(headers ${CMAKE_INSTALL_INCLUDEDIR}/WZRenderBase)
set(package ${CMAKE_INSTALL_LIBDIR}/cmake/WZRenderBase)

set_target_properties(${libraries} PROPERTIES INSTALL_RPATH $ORIGIN)
install(TARGETS ${libraries} EXPORT WZRenderBaseTargets INCLUDES DESTINATION ${headers})
install(DIRECTORY platform/ src/ host DESTINATION ${headers}
    FILES_MATCHING PATTERN *.h PATTERN wzview EXCLUDE)

install(EXPORT WZRenderBaseTargets NAMESPACE WZRenderBase:: DESTINATION ${package})
write_basic_package_version_file(WZRenderBaseConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/WZRenderBaseConfig.cmake ${PROJECT_BINARY_DIR}/WZRenderBaseConfigVersion.cmake
    DESTINATION ${package})
