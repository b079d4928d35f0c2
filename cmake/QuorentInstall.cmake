# What `cmake --install` puts where (GNUInstallDirs), and the Debian package
# `cpack -G DEB` makes of it.
include(GNUInstallDirs)

set(QUORENT_APP_ID com.quorent.Quorent)
set(QUORENT_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/quorent)
set(QUORENT_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quorent)
# Packaging only installs what the build made; it never builds (a test
# packages the finished build while other tests run).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# Installed, the app finds its module and data from its own folder, so the
# tree works under any prefix.
file(RELATIVE_PATH QUORENT_MODULE_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_PREFIX}/${QUORENT_MODULE_DIR})
file(RELATIVE_PATH QUORENT_DATA_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${QUORENT_DATA_DIR})
target_compile_definitions(quorent_speech PRIVATE QUORENT_SPEECH_MODULE_FROM_BINDIR="${QUORENT_MODULE_FROM_BINDIR}")
target_compile_definitions(quorent_language PRIVATE QUORENT_DATA_FROM_BINDIR="${QUORENT_DATA_FROM_BINDIR}")
target_compile_definitions(quorent_localapi PRIVATE QUORENT_DATA_FROM_BINDIR="${QUORENT_DATA_FROM_BINDIR}")

install(TARGETS quorent RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quorent_speech_module LIBRARY DESTINATION ${QUORENT_MODULE_DIR})
install(FILES ${QUORENT_QM_FILES} DESTINATION ${QUORENT_DATA_DIR}/translations)
install(FILES ${PROJECT_SOURCE_DIR}/src/localapi/connector/quorent-mcp.js DESTINATION ${QUORENT_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/${QUORENT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/data/${QUORENT_APP_ID}.metainfo.xml.in
  ${CMAKE_CURRENT_BINARY_DIR}/data/${QUORENT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/data/${QUORENT_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the SVG, and PNGs drawn from it at build time for the sizes
# that desktops without SVG icons look up.
set(QUORENT_ICON_SVG ${PROJECT_SOURCE_DIR}/data/icons/${QUORENT_APP_ID}.svg)
set(QUORENT_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(QUORENT_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/data/icons)
find_package(Qt6 REQUIRED COMPONENTS Svg)
add_executable(quorent_render_icon ${PROJECT_SOURCE_DIR}/data/icons/render_icon.cpp)
set_target_properties(quorent_render_icon PROPERTIES AUTOMOC OFF)
target_link_libraries(quorent_render_icon PRIVATE Qt6::Gui Qt6::Svg)
quorent_warnings(quorent_render_icon)
set(QUORENT_ICON_PNGS)
foreach(size ${QUORENT_ICON_SIZES})
  list(APPEND QUORENT_ICON_PNGS ${QUORENT_ICON_DIR}/${size}.png)
endforeach()
add_custom_command(OUTPUT ${QUORENT_ICON_PNGS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORENT_ICON_DIR}
  # A sanitizer build's leak report at exit would fail the step.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
    $<TARGET_FILE:quorent_render_icon> ${QUORENT_ICON_SVG} ${QUORENT_ICON_DIR} ${QUORENT_ICON_SIZES}
  DEPENDS quorent_render_icon ${QUORENT_ICON_SVG}
  COMMENT "Drawing the app icon's PNG sizes")
add_custom_target(quorent_icons ALL DEPENDS ${QUORENT_ICON_PNGS})
install(FILES ${QUORENT_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${QUORENT_ICON_SIZES})
  install(FILES ${QUORENT_ICON_DIR}/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${QUORENT_APP_ID}.png)
endforeach()

# The package. Its library dependencies are read off the installed binary and
# module (dpkg-shlibdeps); the rest are what the app runs or reads at run time.
set(CPACK_PACKAGE_NAME quorent)
set(CPACK_PACKAGE_VENDOR "Quorent")
set(CPACK_PACKAGE_CONTACT "Quorent <support@quorent.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Plan your working day in blocks of time")
set(CPACK_PACKAGE_DESCRIPTION "Quorent time-blocks a working day. It lives in the system tray,
where the running block's countdown shows; a click slides in a drawer with
the day's timeline.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quorent.app/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The keyring library loads libsecret at run time, which no link names; so
# does the app with the libraries it opens at first use rather than at start
# (libcrypto for update signatures, libical, Avahi's client, the X key symbol
# and XInput libraries). The transcription's model and decoders, Qt's own
# translations and the emoji font are data and plugins the app does without; the connector script runs
# on Node.js; attachments and links open through xdg-open; the keyring
# behind the Secret Service is the desktop's choice.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsecret-1-0, libssl3, libical3, libavahi-client3, libxcb-keysyms1, libxcb-xinput0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "pocketsphinx-en-us, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav, qt6-translations-l10n, fonts-noto-color-emoji, nodejs, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-keyring | kwalletmanager | keepassxc, avahi-daemon")
set(CPACK_GENERATOR DEB)
include(CPack)
