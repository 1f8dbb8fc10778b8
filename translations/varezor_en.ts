<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>varezor::completionwindow::SeveralWordsWindow</name>
    <message numerus="yes">
        <source>%n words loaded from %1.</source>
        <translation>
            <numerusform>%n word loaded from %1.</numerusform>
            <numerusform>%n words loaded from %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Searching %n words...</source>
        <translation>
            <numerusform>Searching %n word...</numerusform>
            <numerusform>Searching %n words...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hits.</source>
        <translation>
            <numerusform>%n hit.</numerusform>
            <numerusform>%n hits.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varezor::hitsview::HitsView</name>
    <message numerus="yes">
        <source>%n hits grouped in %1.</source>
        <translation>
            <numerusform>%n hit grouped in %1.</numerusform>
            <numerusform>%n hits grouped in %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n encodings</source>
        <translation>
            <numerusform>%n encoding</numerusform>
            <numerusform>%n encodings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n inconsistent hits left out.</source>
        <translation>
            <numerusform>%n inconsistent hit left out.</numerusform>
            <numerusform>%n inconsistent hits left out.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hits of further encodings not grouped.</source>
        <translation>
            <numerusform>%n hit of further encodings not grouped.</numerusform>
            <numerusform>%n hits of further encodings not grouped.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hits whose file cannot be read left out.</source>
        <translation>
            <numerusform>%n hit whose file cannot be read left out.</numerusform>
            <numerusform>%n hits whose file cannot be read left out.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The group is inconsistent: %n characters share their values with others and are left out of the table: %1.</source>
        <translation>
            <numerusform>The group is inconsistent: %n character shares its value with others and is left out of the table: %1.</numerusform>
            <numerusform>The group is inconsistent: %n characters share their values with others and are left out of the table: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varezor::tablewindow::TableWindow</name>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entry</numerusform>
            <numerusform>%n entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows in conflict</source>
        <translation>
            <numerusform>%n row in conflict</numerusform>
            <numerusform>%n rows in conflict</numerusform>
        </translation>
    </message>
</context>
</TS>
