# Install rules: the libraries, their public headers and a CMake package, so
# that another project can
#   find_package(vektext)                  -> vektext::core, vektext::headless, vektext::formfile
#   find_package(vektext COMPONENTS Qt)    -> also vektext::qt
# The demo, the command-line tool and the Designer plugin install beside them.
# The build tree is a package as well (vektext_DIR=<build dir>), and a project
# may also add_subdirectory() this one and link the same vektext:: targets.
# Build-only targets (the warning flags, the play runner, the tests) stay out
# of the exported interface.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VEKTEXT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vektext)

install(TARGETS vektext_core vektext_headless vektext_formfile EXPORT vektextTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vektext ${PROJECT_SOURCE_DIR}/formfile/include/vektext
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT vektextTargets NAMESPACE vektext:: DESTINATION ${VEKTEXT_CMAKE_DIR})
export(EXPORT vektextTargets NAMESPACE vektext:: FILE ${PROJECT_BINARY_DIR}/vektextTargets.cmake)

if(TARGET vektext_qt)
  set_target_properties(vektext_qt PROPERTIES EXPORT_NAME qt)
  install(TARGETS vektext_qt EXPORT vektextQtTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/qt/include/vektext DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(EXPORT vektextQtTargets NAMESPACE vektext:: DESTINATION ${VEKTEXT_CMAKE_DIR})
  export(EXPORT vektextQtTargets NAMESPACE vektext:: FILE ${PROJECT_BINARY_DIR}/vektextQtTargets.cmake)
endif()

# Static libraries carry their private dependencies to the consumer's link:
# the package config then looks for them too.
if(BUILD_SHARED_LIBS)
  set(VEKTEXT_STATIC_LIBS OFF)
else()
  set(VEKTEXT_STATIC_LIBS ON)
endif()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/vektextConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vektextConfig.cmake
  INSTALL_DESTINATION ${VEKTEXT_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vektextConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vektextConfig.cmake ${PROJECT_BINARY_DIR}/vektextConfigVersion.cmake
  DESTINATION ${VEKTEXT_CMAKE_DIR})
