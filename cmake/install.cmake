# Install rules: the libraries, their public headers, a CMake package and
# pkg-config files, so that another project can
#   find_package(vektext)                  -> vektext::core, vektext::headless, vektext::formfile
#   find_package(vektext COMPONENTS Qt)    -> also vektext::qt
#   pkg-config --cflags --libs vektext     (vektext-qt for the widget)
# and the tools, the Designer plugin and the QML module beside them. The
# build tree is a package as well (vektext_DIR=<build dir>), and a project
# may also add_subdirectory() this one and link the same vektext:: targets.
# Build-only targets (the warning flags, the play runner, the tests) stay out
# of the exported interface.
#
# Every rule names its part of the install, one per Debian package
# (cmake/packaging.cmake):
#   runtime  the core's shared libraries              libvektext1
#   qt       the Qt libraries and the Designer plugin libvektext-qt1
#   qml      the QML module VekText                    qml6-module-vektext
#   tools    vektext, vektext-demo                     vektext-tools
#   dev      headers, CMake package, pkg-config files, library links (libvektext.so)
#                                                      libvektext-dev
# `cmake --install` installs them all; `--component NAME` one of them.
include(CMakePackageConfigHelpers)

set(VEKTEXT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vektext)
set(VEKTEXT_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Qt's own folders relative to its prefix (lib/<triplet>/qt6/plugins and
# .../qml on Debian): installing with the prefix Qt lives under (--prefix
# /usr on Debian) puts the plugin and the module where Designer and the QML
# engine look; another prefix needs QT_PLUGIN_PATH or QML_IMPORT_PATH.
function(vektext_qt_folder variable query description)
  if(NOT ${variable})
    get_target_property(qmake Qt6::qmake IMPORTED_LOCATION)
    execute_process(COMMAND ${qmake} -query ${query} OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${qmake} -query QT_INSTALL_PREFIX OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(RELATIVE_PATH relative "${prefix}" "${folder}")
    set(${variable} "${relative}" CACHE STRING "${description}")
  endif()
endfunction()

# A plugin finds the control's libraries relative to itself, under whatever
# prefix both went to (it is loaded with dlopen, and under another prefix
# the libraries are not on the system's search path).
function(vektext_plugin_rpath target folder)
  file(RELATIVE_PATH to_libdir "/prefix/${folder}" "/prefix/${CMAKE_INSTALL_LIBDIR}")
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${to_libdir}")
endfunction()

# ---- the core ----
install(TARGETS vektext_core vektext_headless vektext_formfile EXPORT vektextTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vektext ${PROJECT_SOURCE_DIR}/src/headless/include/vektext
                  ${PROJECT_SOURCE_DIR}/formfile/include/vektext
                  ${PROJECT_BINARY_DIR}/include/vektext
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
install(EXPORT vektextTargets NAMESPACE vektext:: DESTINATION ${VEKTEXT_CMAKE_DIR} COMPONENT dev)
export(EXPORT vektextTargets NAMESPACE vektext:: FILE ${PROJECT_BINARY_DIR}/vektextTargets.cmake)

install(TARGETS vektext RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)

# ---- the Qt widget and what both Qt hosts share ----
if(TARGET vektext_qt)
  set_target_properties(vektext_qt PROPERTIES EXPORT_NAME qt)
  set_target_properties(vektext_qt_common PROPERTIES EXPORT_NAME qt_common)
  install(TARGETS vektext_qt vektext_qt_common EXPORT vektextQtTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT qt NAMELINK_COMPONENT dev
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/qt/include/vektext DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
  install(EXPORT vektextQtTargets NAMESPACE vektext:: DESTINATION ${VEKTEXT_CMAKE_DIR} COMPONENT dev)
  export(EXPORT vektextQtTargets NAMESPACE vektext:: FILE ${PROJECT_BINARY_DIR}/vektextQtTargets.cmake)

  vektext_qt_folder(VEKTEXT_QT_PLUGINS_DIR QT_INSTALL_PLUGINS
    "Where the Designer plugin's folder (designer/) is, relative to the prefix")
  vektext_plugin_rpath(vektext_designer ${VEKTEXT_QT_PLUGINS_DIR}/designer)
  install(TARGETS vektext_designer LIBRARY DESTINATION ${VEKTEXT_QT_PLUGINS_DIR}/designer COMPONENT qt)
  install(TARGETS vektext-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
elseif(TARGET vektext_qt_common)
  # Only the Qt Quick module uses it: a library of its package.
  install(TARGETS vektext_qt_common
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT qt NAMELINK_SKIP
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
endif()

# ---- the QML module ----
if(TARGET vektext_qml)
  vektext_qt_folder(VEKTEXT_QML_INSTALL_DIR QT_INSTALL_QML "Where QML modules are installed, relative to the prefix")
  set(module_dir ${VEKTEXT_QML_INSTALL_DIR}/VekText)
  vektext_plugin_rpath(vektext_qmlplugin ${module_dir})
  # The module's C++ library has no installed headers: the library and the
  # plugin are one run-time whole.
  install(TARGETS vektext_qml
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT qml NAMELINK_SKIP
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
  install(TARGETS vektext_qmlplugin
    LIBRARY DESTINATION ${module_dir} COMPONENT qml
    ARCHIVE DESTINATION ${module_dir} COMPONENT dev)
  install(FILES ${VEKTEXT_QML_IMPORT_DIR}/VekText/qmldir ${VEKTEXT_QML_IMPORT_DIR}/VekText/vektext_qml.qmltypes
    DESTINATION ${module_dir} COMPONENT qml)
endif()

# ---- the CMake package ----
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
# Any 1.x satisfies a request for 1.y with y at most x: the 1.0 promise.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vektextConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vektextConfig.cmake ${PROJECT_BINARY_DIR}/vektextConfigVersion.cmake
  DESTINATION ${VEKTEXT_CMAKE_DIR} COMPONENT dev)

# ---- pkg-config ----
# Written when installing, for the prefix installed to (cmake --install
# --prefix, or /usr when the Debian packages are made).
set(pc_files vektext)
if(TARGET vektext_qt)
  list(APPEND pc_files vektext-qt)
endif()
foreach(pc IN LISTS pc_files)
  install(CODE "
    set(PROJECT_VERSION \"${PROJECT_VERSION}\")
    set(PROJECT_DESCRIPTION \"${PROJECT_DESCRIPTION}\")
    set(VEKTEXT_PC_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
    set(VEKTEXT_PC_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
    set(VEKTEXT_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/cmake/${pc}.pc.in\" \"${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc\" @ONLY)
    " COMPONENT dev)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc DESTINATION ${VEKTEXT_PKGCONFIG_DIR} COMPONENT dev)
endforeach()
