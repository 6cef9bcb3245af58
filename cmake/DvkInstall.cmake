# Where an installed program keeps its files: the two programs in bin, the shipped data in
# share/dorvani (the desktop program looks for it there, beside its bin folder), the desktop
# entry, the file types and the icon in its hicolor sizes. `cpack -G DEB` makes a Debian
# package of the same tree; its dependencies come from dpkg-shlibdeps, in Debian's names.
include(GNUInstallDirs)

foreach(program IN ITEMS dorvani dorvani-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(DIRECTORY data/demo-catalog data/demo-config data/demo-orders data/reports
        DESTINATION ${CMAKE_INSTALL_DATADIR}/dorvani
        PATTERN "README.md" EXCLUDE)
install(FILES data/desktop/dorvani.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/desktop/dorvani-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME dorvani.xml)
install(FILES data/desktop/dorvani.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

if(TARGET dorvani)
  find_package(Qt6 REQUIRED COMPONENTS Gui Svg)
  add_executable(render_icon tools/render_icon.cpp)
  target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg)
  set(icon_files)
  foreach(size IN ITEMS 16 22 24 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/dorvani.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
                       COMMAND render_icon ${CMAKE_SOURCE_DIR}/data/desktop/dorvani.svg ${png} ${size}
                       DEPENDS render_icon ${CMAKE_SOURCE_DIR}/data/desktop/dorvani.svg)
    list(APPEND icon_files ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(dorvani_icons ALL DEPENDS ${icon_files})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dorvani)
set(CPACK_PACKAGE_VENDOR "Dorvani")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Подбор фурнитуры для окон и дверей")
set(CPACK_PACKAGE_CONTACT "Dorvani <support@dorvani.example>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY dorvani)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not name: the screen plugins and Qt's own
# Russian texts (standard buttons, printer dialog, context menus).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
include(CPack)
