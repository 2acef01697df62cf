# Debian packages with CPack, one per part of the install (cmake/install.cmake):
#   libvektext1          runtime  the core's shared libraries
#   libvektext-qt1       qt       the Qt widget's library and its Designer plugin
#   qml6-module-vektext  qml      the QML module VekText
#   vektext-tools        tools    vektext, vektext-demo
#   libvektext-dev       dev      headers, CMake package, pkg-config files
# scripts/package.sh configures a Release build for the /usr prefix and runs
# cpack; the packages land in VEKTEXT_PACKAGE_DIR (build/packages there).
# Dependencies on Debian's libraries are read from the binaries by
# dpkg-shlibdeps; those no binary shows (the QML modules the module imports
# at run time, the Qt headers a consumer compiles against) are listed here.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()
set(VEKTEXT_PACKAGE_DIR ${PROJECT_BINARY_DIR}/packages CACHE PATH "Where cpack writes the Debian packages")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vektext)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The VekText developers")
set(CPACK_PACKAGE_CONTACT "VekText maintainers <maintainers@vektext.invalid>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Each package's summary is the first line of its own description (below);
# a project-wide one would be put in front of every one of them.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_OUTPUT_FILE_PREFIX ${VEKTEXT_PACKAGE_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds the project's own libraries in the build tree; the
# dependencies between these packages are the components' own (exact version).
set(private_dirs)
function(vektext_library_dirs dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      get_target_property(binary_dir ${target} BINARY_DIR)
      list(APPEND private_dirs ${binary_dir})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    vektext_library_dirs(${subdir})
  endforeach()
  set(private_dirs ${private_dirs} PARENT_SCOPE)
endfunction()
vektext_library_dirs(${PROJECT_SOURCE_DIR})
list(REMOVE_DUPLICATES private_dirs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${private_dirs})

set(licence_note "VekText is free software under the MIT licence.")

# Each package carries the licence as Debian's copyright file (packages
# only: a plain `cmake --install` leaves these out).
function(vektext_package component package section summary description)
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION ${section} PARENT_SCOPE)
  set(CPACK_COMPONENT_${upper}_DESCRIPTION "${summary}\n${description}\n\n${licence_note}" PARENT_SCOPE)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
    RENAME copyright COMPONENT ${component} EXCLUDE_FROM_ALL)
endfunction()

set(components runtime dev tools)
vektext_package(runtime libvektext1 libs
  "text box, number box and spinner control - core libraries"
  "VekText is an input box for the forms of desktop applications: a plain text
box, a number box that always shows its number with a fixed number of
decimals and repairs edits that would break that format, or a spinner that
steps its number between two bounds, clamping or wrapping.

This package holds the toolkit-independent core (libvektext), the headless
host that drives the control without a toolkit (libvektext_headless) and
form files, the controls of a form stored as JSON (libvektext_formfile).")
vektext_package(dev libvektext-dev libdevel
  "text box, number box and spinner control - development files"
  "VekText is an input box for the forms of desktop applications: a text box,
a number box with a fixed number of decimals, or a spinner.

This package holds what a program needs to compile and link against
VekText: the C++20 headers of the core, the form files and the Qt widget,
the CMake package (find_package(vektext COMPONENTS Qt)) and pkg-config files
(vektext, vektext-qt).")
vektext_package(tools vektext-tools utils
  "text box, number box and spinner control - tools and demo"
  "VekText is an input box for the forms of desktop applications: a text box,
a number box with a fixed number of decimals, or a spinner.

This package holds vektext, which runs play scripts against the control
(vektext play) and paints the about dialog's gradient (vektext gradient),
and vektext-demo, a Qt form with the three styles, a property panel, an
event log and form files.")
set(CPACK_COMPONENT_DEV_DEPENDS runtime)
set(CPACK_COMPONENT_TOOLS_DEPENDS runtime)

if(TARGET vektext_qt OR TARGET vektext_qt_common)
  list(APPEND components qt)
  vektext_package(qt libvektext-qt1 libs
    "text box, number box and spinner control - Qt Widgets library"
    "VekText is an input box for the forms of desktop applications: a text box,
a number box with a fixed number of decimals, or a spinner.

This package holds the control as a Qt 6 widget (libvektext_qt: the events
as signals, every property a Q_PROPERTY, the looks of the style in use), the
Qt layer it shares with the Qt Quick module, and the plugin that puts the
control into Qt Designer's widget box.")
  set(CPACK_COMPONENT_QT_DEPENDS runtime)
  set(CPACK_DEBIAN_QT_PACKAGE_SUGGESTS designer-qt6)
  list(APPEND CPACK_COMPONENT_DEV_DEPENDS qt)
  set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "qt6-base-dev (>= 6.4)")
  set(CPACK_COMPONENT_TOOLS_DEPENDS runtime qt)
endif()
if(TARGET vektext_qml)
  list(APPEND components qml)
  vektext_package(qml qml6-module-vektext libs
    "text box, number box and spinner control - Qt Quick module"
    "VekText is an input box for the forms of desktop applications: a text box,
a number box with a fixed number of decimals, or a spinner.

This package holds the QML module VekText: the decimal number box and the
spinner that Qt Quick Controls lack, as the type VekText
(import VekText), drawn in the style of Qt Quick Controls.")
  set(CPACK_COMPONENT_QML_DEPENDS runtime qt)
  # What the module imports at run time: QtQuick for its items, the
  # Controls style it draws like.
  set(CPACK_DEBIAN_QML_PACKAGE_DEPENDS
    "qml6-module-qtqml, qml6-module-qtqml-workerscript, qml6-module-qtquick, qml6-module-qtquick-window, qml6-module-qtquick-templates, qml6-module-qtquick-controls")
endif()
set(CPACK_COMPONENTS_ALL ${components})

include(CPack)
