tell application id "com.example.Browser"
  search the web for "cats"
  open location "https://example.com/\"q\""
end tell
