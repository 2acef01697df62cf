# Where things install: the GNU layout, with the library folder the
# distribution's own. On a multiarch system (Debian) the libraries go to
# lib/<triplet> under every prefix, beside Qt's plugin and QML folders: the
# dynamic linker, pkg-config and find_package() look there under /usr and
# /usr/local alike. A CMAKE_INSTALL_LIBDIR given on the command line wins.
if(PROJECT_IS_TOP_LEVEL AND NOT DEFINED CMAKE_INSTALL_LIBDIR AND CMAKE_LIBRARY_ARCHITECTURE)
  set(CMAKE_INSTALL_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}" CACHE PATH "Object code libraries (lib/<triplet>)")
endif()
include(GNUInstallDirs)
