# Install rules: the core library, its public headers and a CMake package so
# that another project can find_package(vektext) and link vektext::core.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS vektext_core EXPORT vektextTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vektext DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT vektextTargets NAMESPACE vektext:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vektext)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/vektextConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vektextConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vektext)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vektextConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vektextConfig.cmake ${PROJECT_BINARY_DIR}/vektextConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vektext)
