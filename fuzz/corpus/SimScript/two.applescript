tell application id "a"
end tell
tell application id "b\n\t\\"
  do "x" with "y"
end tell