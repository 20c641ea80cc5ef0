# `make deb`: a Debian package of the program folder, installed under /opt/sorvel with a
# launcher /usr/bin/sorvel, a menu entry and an icon. The packaged sorvel.ini tells the
# program to keep its database and settings in each user's ~/.local/share/sorvel.
set(package_dir ${CMAKE_BINARY_DIR}/package)
# `make deb` builds first; cpack only packs what is built instead of rebuilding every test.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
file(READ ${CMAKE_SOURCE_DIR}/assets/sorvel.ini packaged_ini)
file(WRITE ${package_dir}/sorvel.ini "${packaged_ini}
[program]
; Installed by the package: the database and settings are copied to the user's folder.
userData=true
")

# The program and its player, translation and fetch modules as targets, so the package gets
# them stripped.
install(TARGETS Sorvel RUNTIME DESTINATION opt/sorvel)
install(TARGETS sorvel_media_plugin sorvel_sword_plugin sorvel_fetch_plugin LIBRARY DESTINATION opt/sorvel)
install(DIRECTORY ${SORVEL_PROGRAM_DIR}/ DESTINATION opt/sorvel USE_SOURCE_PERMISSIONS
  REGEX "Sorvel/Sorvel$" EXCLUDE
  REGEX "/libsorvelmedia.so$" EXCLUDE
  REGEX "/libsorvelsword.so$" EXCLUDE
  REGEX "/libsorvelfetch.so$" EXCLUDE
  PATTERN sorvel.ini EXCLUDE
  PATTERN *-journal EXCLUDE)
install(FILES ${package_dir}/sorvel.ini DESTINATION opt/sorvel)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/src/installer/package/sorvel DESTINATION usr/bin)
install(FILES ${CMAKE_SOURCE_DIR}/src/installer/package/sorvel.desktop DESTINATION usr/share/applications)
install(FILES ${package_dir}/sorvel.png DESTINATION usr/share/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tamrik)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bible passages in Chinese on a projector, chosen live")
set(CPACK_PACKAGE_DESCRIPTION "Sorvel shows passages of the Chinese Union Version, in simplified or traditional
characters, on a projector or second screen while an operator picks them live.")
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Sorvel developers <sorvel@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-wqy-zenhei, timgm6mb-soundfont | fluid-soundfont-gm, sword-text-web")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_SOURCE_DIR}/build/deb)
include(CPack)
