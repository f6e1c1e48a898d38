# The usual Linux tree under CMAKE_INSTALL_PREFIX: the bundle in lib/pet-translator, a launcher
# in bin, the desktop entry and the hicolor icons in share. The app finds its bundle from its
# own executable, so the launcher is a plain symbolic link.
set(KT_APP_ID app.pettranslator)
set(KT_INSTALL_BUNDLE lib/pet-translator)

install(TARGETS PetTranslator RUNTIME DESTINATION ${KT_INSTALL_BUNDLE})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${KT_INSTALL_BUNDLE}
        PATTERN icons EXCLUDE)

set(KT_LAUNCHER ${CMAKE_BINARY_DIR}/launcher/pet-translator)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/launcher)
file(CREATE_LINK ../${KT_INSTALL_BUNDLE}/PetTranslator ${KT_LAUNCHER} SYMBOLIC)
install(FILES ${KT_LAUNCHER} DESTINATION bin)

install(FILES ${CMAKE_SOURCE_DIR}/desktop/${KT_APP_ID}.desktop DESTINATION share/applications)
foreach(size 16 24 32 48 64 128 512)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/AppIcon-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${KT_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/AppIcon.png
        DESTINATION share/icons/hicolor/256x256/apps RENAME ${KT_APP_ID}.png)
