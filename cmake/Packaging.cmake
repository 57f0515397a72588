# Debian packages, built by scripts/package with CPack: `corvex` (the app, its pictures and
# sounds under /usr/share/corvex, a desktop entry that handles vantuapp:// links, an icon) and
# `corvex-server` (the service and its admin command, a systemd unit running it as its own
# system user, settings in /etc/corvex as a configuration file). The stand-in shop is in neither.
set(pkg ${PROJECT_SOURCE_DIR}/packaging)

# Documentation every Debian package carries: its copyright and its changelog, compressed
# without a time stamp.
set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
execute_process(COMMAND gzip -9nc ${pkg}/changelog OUTPUT_FILE ${changelog_gz})
foreach(component IN ITEMS app server)
  set(doc share/doc/corvex)
  if(component STREQUAL "server")
    set(doc share/doc/corvex-server)
  endif()
  install(FILES ${pkg}/copyright ${changelog_gz} DESTINATION ${doc} COMPONENT ${component})
endforeach()

install(TARGETS corvex RUNTIME DESTINATION games COMPONENT app)
install(DIRECTORY ${CMAKE_BINARY_DIR}/src/assets/ DESTINATION share/corvex/assets COMPONENT app
        PATTERN ".stamp" EXCLUDE)
install(FILES ${pkg}/corvex.desktop DESTINATION share/applications COMPONENT app)
foreach(page IN ITEMS corvex.6 corvex-server.8)
  execute_process(COMMAND gzip -9nc ${pkg}/${page} OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/${page}.gz)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/corvex.6.gz DESTINATION share/man/man6 COMPONENT app)
install(FILES ${pkg}/corvex.svg DESTINATION share/icons/hicolor/scalable/apps COMPONENT app)
install(FILES ${PROJECT_SOURCE_DIR}/config/corvex.example.toml DESTINATION share/doc/corvex
        COMPONENT app)

install(TARGETS corvex-server RUNTIME DESTINATION bin COMPONENT server)
if(TARGET corvex-verify)
  install(TARGETS corvex-verify RUNTIME DESTINATION bin COMPONENT server)
endif()
install(FILES ${pkg}/corvex-server.service DESTINATION lib/systemd/system COMPONENT server)
install(FILES ${CMAKE_BINARY_DIR}/packaging/corvex-server.8.gz DESTINATION share/man/man8
        COMPONENT server)
install(FILES ${pkg}/server.toml DESTINATION /etc/corvex COMPONENT server)
install(FILES ${PROJECT_SOURCE_DIR}/config/corvex-server.example.toml ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION share/doc/corvex-server COMPONENT server)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Corvex developers <developers@corvex.example>")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL app server)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://corvex.example")
set(CPACK_DEBIAN_APP_PACKAGE_NAME corvex)
set(CPACK_DEBIAN_APP_PACKAGE_SECTION games)
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS "fonts-dejavu-core, xdg-utils")
set(CPACK_COMPONENT_APP_DESCRIPTION "skill games with gold stakes
Corvex is a casual game app with three short skill games: a slingshot
basketball throw through swinging baskets, a crane dropping cubes onto a
tower, and a sliding-slab stack. Registered players stake gold on them and
win it back.")
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME corvex-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
set(CPACK_COMPONENT_SERVER_DESCRIPTION "remote-data service of the Corvex game
corvex-server keeps the players' accounts, their rows and the books of every
gold booking (match tickets and verified results, shop claims, spins,
payouts) in SQLite or PostgreSQL, behind an HTTP/JSON API. It runs as a
systemd service.")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${pkg}/server-control/postinst ${pkg}/server-control/prerm ${pkg}/server-control/postrm
    ${pkg}/server-control/conffiles)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
