# The project's version in two places that must agree with project():
#  - vektext/version.h, generated into the build tree and installed with the
#    core's headers (the about dialog and `vektext --version` print it);
#  - every shared library's file name: SONAME from the major version
#    (libvektext.so.1), file from the full one (libvektext.so.1.0.0). A
#    change that breaks the ABI raises the major version.
# Included after every target is made: it walks the build's folders, so a
# library added anywhere is versioned without a line of its own.
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in ${PROJECT_BINARY_DIR}/include/vektext/version.h @ONLY)
target_include_directories(vektext_core PUBLIC $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>)

function(vektext_version_shared_libraries dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    vektext_version_shared_libraries(${subdir})
  endforeach()
endfunction()
vektext_version_shared_libraries(${PROJECT_SOURCE_DIR})
