# Installation: the four shared libraries, the public headers, a CMake package (qvdlg::qvdlg,
# qvdlg::kernel, qvdlg::toolkit, qvdlg::platform) and one pkg-config file per library; CPack
# makes a .deb of the same. Headers are installed by folder, so a new one needs no edit.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QV_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/qvdlg)
set_target_properties(qvdlg PROPERTIES EXPORT_NAME qvdlg)
set_target_properties(qvdialogkernel PROPERTIES EXPORT_NAME kernel)
set_target_properties(qvtoolkit PROPERTIES EXPORT_NAME toolkit)
set_target_properties(qvplatform PROPERTIES EXPORT_NAME platform)
set(QV_INSTALLED_LIBS qvplatform qvtoolkit qvdialogkernel qvdlg)
# The libraries find each other next to themselves wherever the tree is unpacked.
set_target_properties(${QV_INSTALLED_LIBS} PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS ${QV_INSTALLED_LIBS} EXPORT qvdlgTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libraries NAMELINK_COMPONENT headers
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT headers FILES_MATCHING PATTERN "*.h")
install(EXPORT qvdlgTargets NAMESPACE qvdlg:: DESTINATION ${QV_PACKAGE_DIR} COMPONENT headers)

configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/templates/qvdlgConfig.cmake.in
  ${CMAKE_BINARY_DIR}/qvdlgConfig.cmake INSTALL_DESTINATION ${QV_PACKAGE_DIR})
# Before 1.0 only the same major.minor is compatible (the SONAME says the same).
write_basic_package_version_file(${CMAKE_BINARY_DIR}/qvdlgConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/qvdlgConfig.cmake ${CMAKE_BINARY_DIR}/qvdlgConfigVersion.cmake
  DESTINATION ${QV_PACKAGE_DIR} COMPONENT headers)

# pkg-config: qvdlg requires the three layers a host calls beside the exports. The files find
# the prefix from their own folder, so an installed tree may be moved or unpacked anywhere.
file(RELATIVE_PATH QV_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" QV_PC_TO_PREFIX "${QV_PC_TO_PREFIX}")
function(qv_pkg_config name description requires)
  set(QV_PC_NAME ${name})
  set(QV_PC_DESCRIPTION "${description}")
  set(QV_PC_REQUIRES "${requires}")
  configure_file(${CMAKE_SOURCE_DIR}/cmake/templates/qv.pc.in ${CMAKE_BINARY_DIR}/pkgconfig/${name}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/pkgconfig/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT headers)
endfunction()
qv_pkg_config(qvplatform "Windowing layer of libqvdlg: windows, painting, automation driver" "")
qv_pkg_config(qvtoolkit "Imaging toolkit of libqvdlg: bitmaps, files, display, processing" "qvplatform")
qv_pkg_config(qvdialogkernel "Dialog kernel of libqvdlg: initialisation, texts, colour models"
  "qvtoolkit qvplatform")
qv_pkg_config(qvdlg "Modal colour dialogs for imaging hosts" "qvdialogkernel qvtoolkit qvplatform")

# cpack -G DEB: one package with the libraries, headers, CMake package and pkg-config files.
set(CPACK_PACKAGE_NAME libqvdlg-dev)
set(CPACK_PACKAGE_VENDOR "libqvdlg developers")
set(CPACK_PACKAGE_CONTACT "libqvdlg developers <libqvdlg@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Modal colour dialogs for imaging host applications")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfreetype6, libfontconfig1, libpng16-16 | libpng16-16t64, libjpeg62-turbo | libjpeg8 | libjpeg-turbo8, libx11-6, libxext6, libstdc++6")
set(CPACK_COMPONENTS_ALL libraries headers)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
