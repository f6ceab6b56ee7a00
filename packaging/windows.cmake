# The Windows package: the program's folder as a Windows user gets it, in an
# NSIS installer that speaks Japanese and in a zip that runs from any folder.
# Everything sits in the one folder: the program, the Qt it is built against
# (TAVIMORA_WINDOWS_QT), the MinGW runtime, the fonts, Qt's Japanese, and the
# licence texts of all of it, from this machine's Debian packages.
set(qt ${TAVIMORA_WINDOWS_QT})
if(NOT qt)
  message(FATAL_ERROR "The Windows package needs -DTAVIMORA_WINDOWS_QT=the Windows Qt's folder (scripts/windows.sh sets it)")
endif()
install(FILES ${qt}/bin/Qt6Core.dll ${qt}/bin/Qt6Gui.dll ${qt}/bin/Qt6Widgets.dll ${qt}/bin/Qt6PrintSupport.dll
        DESTINATION .)
install(FILES ${qt}/plugins/platforms/qwindows.dll DESTINATION platforms)
file(GLOB styles ${qt}/plugins/styles/*.dll) # qwindowsvistastyle in 6.4, qmodernwindowsstyle in 6.8
install(FILES ${styles} DESTINATION styles)
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime} OUTPUT_VARIABLE found
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT EXISTS "${found}")
    message(FATAL_ERROR "MinGW's ${runtime} not found")
  endif()
  install(FILES ${found} DESTINATION .)
endforeach()
install(FILES ${TAVIMORA_BESIDE_FONTS} DESTINATION fonts)
install(FILES ${TAVIMORA_QT_JAPANESE} DESTINATION translations)

# The licences: the program's, Qt's LGPL-3 with the Debian source it was
# built from, GCC's runtime library exception, MinGW-w64's runtime, the IPA fonts'.
set(licences ${CMAKE_CURRENT_BINARY_DIR}/licences)
file(READ ${TAVIMORA_WINDOWS_QT}/tavimora-qt-source.txt qt_source)
file(WRITE ${licences}/Qt.txt "Qt ${Qt6_VERSION} (Core, Gui, Widgets, PrintSupport and the Windows platform and style plugins),\n"
     "built unmodified from Debian's source package ${qt_source}\n"
     "(apt-get source qt6-base=VERSION; https://sources.debian.org/src/qt6-base/), under the\n"
     "GNU Lesser General Public License version 3, which follows.\n\n")
file(READ /usr/share/common-licenses/LGPL-3 lgpl)
file(APPEND ${licences}/Qt.txt "${lgpl}")
file(READ /usr/share/common-licenses/GPL-3 gpl)
file(WRITE ${licences}/GPL-3.txt "${gpl}")
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licences RENAME Tavimora.txt)
install(FILES ${licences}/Qt.txt ${licences}/GPL-3.txt DESTINATION licences)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licences RENAME GCC-runtime-library.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licences RENAME MinGW-w64-runtime.txt)
install(FILES /usr/share/doc/fonts-ipafont-gothic/copyright DESTINATION licences RENAME IPA-fonts.txt)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The Tavimora developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tavimora)
set(CPACK_PACKAGE_EXECUTABLES "tavimora" "Tavimora 視力表")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_PACKAGE_NAME "Tavimora 視力表")
set(CPACK_NSIS_DISPLAY_NAME "Tavimora 視力表")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_ICON ${TAVIMORA_ICO})
set(CPACK_NSIS_MUI_UNIICON ${TAVIMORA_ICO})
set(CPACK_NSIS_INSTALLED_ICON_NAME tavimora.exe)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# 64-bit and Unicode, in Japanese.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALLER_MUI_LANGUAGES Japanese)
set(CPACK_NSIS_UNINSTALLER_NAME Uninstall)
# CPack's uninstaller removes the program's key, not the vendor's key above
# it, and only after these commands run: both go here, the vendor's if empty.
# (Single quotes: CPack cuts a value with double quotes into a list; each
# backslash written four times, for CPack reads the value twice.)
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "DeleteRegKey SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}\\\\Tavimora'
  DeleteRegKey /ifempty SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}'")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cpackwindows.cmake)
include(CPack)
