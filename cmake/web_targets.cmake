# Targets of the browser build: the page's program, and the game and the unit tests as node programs on
# the real file system (node runs the headless game for the autoplay, and the tests that need no GL).

set(web_node_options -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
target_link_options(pancake-diner PRIVATE ${web_node_options})
target_link_options(pancake-tests PRIVATE ${web_node_options})

# The page loads pancake-web.js, which fetches the .wasm and the fonts (.data, packed at the paths the
# desktop reads them from). Emscripten's own HTML page is not used: web/index.html is ours.
add_executable(pancake-web app/browser_main.cpp)
target_link_libraries(pancake-web PRIVATE app)
set(web_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(web_font_options)
foreach(font IN LISTS web_fonts)
  list(APPEND web_font_options "SHELL:--preload-file ${font}@${font}")
endforeach()
# SDL's sound starts the page's audio on the first press through autoResumeAudioContext. The names start
# with $, which no shell or build file keeps, so they go in a file.
set(web_library_funcs ${CMAKE_BINARY_DIR}/library-funcs.json)
file(WRITE ${web_library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(pancake-web PRIVATE -sENVIRONMENT=web -lidbfs.js ${web_font_options}
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_library_funcs} -sEXPORTED_RUNTIME_METHODS=UTF8ToString)
set_target_properties(pancake-diner pancake-tests pancake-web PROPERTIES SUFFIX .js)
# The page and its script beside the program, so the build folder is what gets served.
add_custom_command(TARGET pancake-web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html
          ${CMAKE_SOURCE_DIR}/web/page.js $<TARGET_FILE_DIR:pancake-web>)

# Under node: gtest's capture of standard output swaps file descriptors, which node's streams do not
# follow; SDL's sound device and game controllers need threads or a browser; there is no account database
# to find a home folder in, and no Unix socket to stand in for the desktop's session bus. Nor are there FIFOs
# or other processes: a FIFO is made as a plain file, every temporary file carries the one process id, and
# neither fork nor a second thread is there (pictures are then painted when first read, never by a worker).
set(web_node_unsupported_tests
  AutoplayTest.*
  ApplicationTest.LogLinesCarryTheFrame
  FrameLog.SinkWritesEachLineToStandardErrorAtTheClocksFrame
  SdlBackendTest.*
  Audio.OpensTheDeviceSdlChooses
  Audio.FallsBackToTheDummyDriverWhenTheDeviceFails
  DesktopHaptics.WithControllerSupportEachCallStillLogsOneLine
  DataDir.UnsetHomeFallsBackToTheAccountsHome
  SystemNotifier.TheSessionBusIsFoundByItsAddressOrItsUsualSocket
  Files.AFifoOrADeviceIsRefusedAtOnceNotWaitedOn
  InputScript.AFifoIsRefusedAtOnce
  DataFile.*
  SaveManagerTest.AFileThatCannotBeReadIsLeftAloneAndNeverWritten
  AtomicFileTest.StaleTemporaryFilesOfDeadWritersAreRemovedAndNothingElse
  DeferredArt.*
  Image.PaintedPictureIsPaintedAtOnceOrByTheWorkerWhenAsked
  Image.PaintedPictureReadFromTwoThreadsIsPaintedOnce)
list(JOIN web_node_unsupported_tests ":" web_node_filter)
enable_testing()
add_test(NAME UnitTestsUnderNode
         COMMAND node --no-experimental-fetch $<TARGET_FILE:pancake-tests> --gtest_brief=1
                 "--gtest_filter=-${web_node_filter}")
