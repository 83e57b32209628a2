<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ContactChooser</name>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>There are no contacts with a phone number on this device. Import them from a vCard file.</source>
        <translation>Auf diesem Gerät gibt es keine Kontakte mit Telefonnummer. Importieren Sie sie aus einer vCard-Datei.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>The contacts cannot be read: %1.</source>
        <translation>Die Kontakte können nicht gelesen werden: %1.</translation>
    </message>
</context>
<context>
    <name>Contacts</name>
    <message>
        <source>(contact could not be read)</source>
        <translation>(Kontakt konnte nicht gelesen werden)</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Copyright (C) 2026<byte value="xd"/>
Velotext developers</source>
        <translation>Copyright (C) 2026<byte value="xd"/>
Die Velotext-Entwickler</translation>
    </message>
    <message>
        <source>Velotext</source>
        <translation>Velotext</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Entwürfe</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Members</source>
        <translation>Mitglieder</translation>
    </message>
    <message>
        <source>New Member</source>
        <translation>Neues Mitglied</translation>
    </message>
    <message>
        <source>&amp;Member Name:</source>
        <translation>&amp;Name des Mitglieds:</translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation>&amp;Nummer:</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Entwurf</translation>
    </message>
    <message>
        <source>%d characters</source>
        <translation>%d Zeichen</translation>
    </message>
    <message>
        <source>Send Status</source>
        <translation>Sendestatus</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Nachricht:</translation>
    </message>
    <message>
        <source>Recepients (To):</source>
        <translation>Empfänger (An):</translation>
    </message>
    <message>
        <source>Send Successful</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>The SMS was successfully added to Pocket Outlook&apos;s Outbox folder.<byte value="xd"/>
<byte value="xd"/>
Pocket Outlook was also automatically started so that it can send the message.</source>
        <translation>Die SMS wurde in den Postausgang von Pocket Outlook gelegt.<byte value="xd"/>
<byte value="xd"/>
Pocket Outlook wurde ebenfalls gestartet, damit es die Nachricht senden kann.</translation>
    </message>
</context>
<context>
    <name>MenuBar</name>
    <message>
        <source>, or F10 or the Menu key</source>
        <translation>, oder F10 oder die Menütaste</translation>
    </message>
    <message>
        <source>Input panel</source>
        <translation>Eingabefeld</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Add from Group</source>
        <translation>Aus Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Entwürfe</translation>
    </message>
    <message>
        <source>Clear Message</source>
        <translation>Nachricht leeren</translation>
    </message>
    <message>
        <source>Add Contact</source>
        <translation>Kontakt hinzufügen</translation>
    </message>
    <message>
        <source>Clear Recepients</source>
        <translation>Empfänger leeren</translation>
    </message>
    <message>
        <source>Delete Recepient</source>
        <translation>Empfänger löschen</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Resend to Failed</source>
        <translation>An Fehlgeschlagene erneut senden</translation>
    </message>
    <message>
        <source>Copy to Message</source>
        <translation>In Nachricht kopieren</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>NavigationBar</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Velotext</source>
        <translation>Velotext</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Entwürfe</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Members of group: %s</source>
        <translation>Mitglieder der Gruppe: %s</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>Good day to you!</source>
        <translation>Guten Tag!</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Wird gesendet …</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group and all its members?</source>
        <translation>Möchten Sie diese Gruppe und alle ihre Mitglieder wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to clear?</source>
        <translation>Möchten Sie wirklich alles leeren?</translation>
    </message>
    <message>
        <source>Do you want to receive delivery notification?<byte value="xd"/>
<byte value="xd"/>
Note: Delivery notification is 1 SMS per recepient.</source>
        <translation>Möchten Sie eine Zustellbestätigung erhalten?<byte value="xd"/>
<byte value="xd"/>
Hinweis: Eine Zustellbestätigung kostet 1 SMS je Empfänger.</translation>
    </message>
    <message>
        <source>Please select a contact</source>
        <translation>Bitte wählen Sie einen Kontakt</translation>
    </message>
    <message>
        <source>Nothing was sent: the message could not be stored.</source>
        <translation>Nichts wurde gesendet: Die Nachricht konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Nothing was sent: the recipients could not be read.</source>
        <translation>Nichts wurde gesendet: Die Empfänger konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Nothing was sent: no recipient could be read from the contacts.</source>
        <translation>Nichts wurde gesendet: Aus den Kontakten konnte kein Empfänger gelesen werden.</translation>
    </message>
    <message>
        <source>Nothing was sent: another program is using the message store.</source>
        <translation>Nichts wurde gesendet: Ein anderes Programm verwendet den Nachrichtenspeicher.</translation>
    </message>
    <message>
        <source>Nothing was sent: the disk is full.</source>
        <translation>Nichts wurde gesendet: Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Nothing was sent: the message store cannot be used.</source>
        <translation>Nichts wurde gesendet: Der Nachrichtenspeicher kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The drafts could not be read: %s</source>
        <translation>Die Entwürfe konnten nicht gelesen werden: %s</translation>
    </message>
    <message>
        <source>The draft could not be saved: %s</source>
        <translation>Der Entwurf konnte nicht gespeichert werden: %s</translation>
    </message>
    <message>
        <source>The draft could not be deleted: %s</source>
        <translation>Der Entwurf konnte nicht gelöscht werden: %s</translation>
    </message>
    <message>
        <source>The groups could not be read: %s</source>
        <translation>Die Gruppen konnten nicht gelesen werden: %s</translation>
    </message>
    <message>
        <source>The group could not be saved: %s</source>
        <translation>Die Gruppe konnte nicht gespeichert werden: %s</translation>
    </message>
    <message>
        <source>The group could not be deleted: %s</source>
        <translation>Die Gruppe konnte nicht gelöscht werden: %s</translation>
    </message>
    <message>
        <source>The members could not be read: %s</source>
        <translation>Die Mitglieder konnten nicht gelesen werden: %s</translation>
    </message>
    <message>
        <source>The members could not be saved: %s</source>
        <translation>Die Mitglieder konnten nicht gespeichert werden: %s</translation>
    </message>
    <message>
        <source>The members could not be deleted: %s</source>
        <translation>Die Mitglieder konnten nicht gelöscht werden: %s</translation>
    </message>
    <message>
        <source>The message could not be saved: %s</source>
        <translation>Die Nachricht konnte nicht gespeichert werden: %s</translation>
    </message>
    <message>
        <source>The message could not be read: %s</source>
        <translation>Die Nachricht konnte nicht gelesen werden: %s</translation>
    </message>
    <message>
        <source>The draft could not be read: %s</source>
        <translation>Der Entwurf konnte nicht gelesen werden: %s</translation>
    </message>
    <message>
        <source>The recipient could not be added: %s</source>
        <translation>Der Empfänger konnte nicht hinzugefügt werden: %s</translation>
    </message>
    <message>
        <source>The group&apos;s members could not be added: %s</source>
        <translation>Die Mitglieder der Gruppe konnten nicht hinzugefügt werden: %s</translation>
    </message>
    <message>
        <source>The recipients could not be cleared: %s</source>
        <translation>Die Empfänger konnten nicht geleert werden: %s</translation>
    </message>
    <message>
        <source>The recipient could not be deleted: %s</source>
        <translation>Der Empfänger konnte nicht gelöscht werden: %s</translation>
    </message>
    <message>
        <source>Nothing was sent yet.</source>
        <translation>Noch nichts gesendet.</translation>
    </message>
    <message numerus="yes">
        <source>%d waiting</source>
        <translation>
            <numerusform>%d wartet</numerusform>
            <numerusform>%d warten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d sent</source>
        <translation>
            <numerusform>%d gesendet</numerusform>
            <numerusform>%d gesendet</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d delivered</source>
        <translation>
            <numerusform>%d zugestellt</numerusform>
            <numerusform>%d zugestellt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d failed</source>
        <translation>
            <numerusform>%d fehlgeschlagen</numerusform>
            <numerusform>%d fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d unconfirmed</source>
        <translation>
            <numerusform>%d unbestätigt</numerusform>
            <numerusform>%d unbestätigt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d twice in the list</source>
        <translation>
            <numerusform>%d doppelt in der Liste</numerusform>
            <numerusform>%d doppelt in der Liste</numerusform>
        </translation>
    </message>
    <message>
        <source>no recipients</source>
        <translation>keine Empfänger</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Handed on</source>
        <translation>Übergeben</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Delivered</source>
        <translation>Zugestellt</translation>
    </message>
    <message>
        <source>Unconfirmed</source>
        <translation>Unbestätigt</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Doppelt</translation>
    </message>
    <message>
        <source>It waits to be handed to the transport.</source>
        <translation>Sie wartet auf die Übergabe an den Versandweg.</translation>
    </message>
    <message>
        <source>The transport has it; tmail learns later whether it was sent.</source>
        <translation>Der Versandweg hat sie; tmail erfährt später, ob sie gesendet wurde.</translation>
    </message>
    <message>
        <source>The transport says it was sent.</source>
        <translation>Laut Versandweg wurde sie gesendet.</translation>
    </message>
    <message>
        <source>The network says it was delivered.</source>
        <translation>Laut Netz wurde sie zugestellt.</translation>
    </message>
    <message>
        <source>It was not sent.</source>
        <translation>Sie wurde nicht gesendet.</translation>
    </message>
    <message>
        <source>It may have been sent, but no one can tell; it is not sent again by itself.</source>
        <translation>Sie wurde vielleicht gesendet, aber niemand kann es sagen; sie wird nicht von selbst erneut gesendet.</translation>
    </message>
    <message>
        <source>The same number stands earlier in the message; it gets the message once, there.</source>
        <translation>Dieselbe Nummer steht weiter oben in der Nachricht; sie erhält die Nachricht einmal, dort.</translation>
    </message>
    <message>
        <source>Number: %s</source>
        <translation>Nummer: %s</translation>
    </message>
    <message>
        <source>State: %s</source>
        <translation>Status: %s</translation>
    </message>
    <message>
        <source>Reason: %s</source>
        <translation>Grund: %s</translation>
    </message>
    <message>
        <source>Attempts: %d</source>
        <translation>Versuche: %d</translation>
    </message>
    <message>
        <source>Queued: %s</source>
        <translation>Eingereiht: %s</translation>
    </message>
    <message>
        <source>Last change: %s</source>
        <translation>Letzte Änderung: %s</translation>
    </message>
    <message>
        <source>Next attempt: %s</source>
        <translation>Nächster Versuch: %s</translation>
    </message>
    <message>
        <source>%s, queued %s, %s</source>
        <translation>%s, eingereiht %s, %s</translation>
    </message>
    <message>
        <source>%s, %s, %s</source>
        <translation>%s, %s, %s</translation>
    </message>
    <message numerus="yes">
        <source>Send the message again to the %d recipients it did not reach?</source>
        <translation>
            <numerusform>Die Nachricht erneut an den %d Empfänger senden, den sie nicht erreicht hat?</numerusform>
            <numerusform>Die Nachricht erneut an die %d Empfänger senden, die sie nicht erreicht hat?</numerusform>
        </translation>
    </message>
    <message>
        <source>Send the message again to the recipient it did not reach?</source>
        <translation>Die Nachricht erneut an den Empfänger senden, den sie nicht erreicht hat?</translation>
    </message>
    <message numerus="yes">
        <source>%d recipients may have received it already (unconfirmed). Send it to them too?</source>
        <translation>
            <numerusform>%d Empfänger hat sie vielleicht schon erhalten (unbestätigt). Auch an ihn senden?</numerusform>
            <numerusform>%d Empfänger haben sie vielleicht schon erhalten (unbestätigt). Auch an sie senden?</numerusform>
        </translation>
    </message>
    <message>
        <source>1 recipient may have received it already (unconfirmed). Send it to that recipient too?</source>
        <translation>1 Empfänger hat sie vielleicht schon erhalten (unbestätigt). Auch an diesen Empfänger senden?</translation>
    </message>
    <message>
        <source>There is no recipient the message did not reach.</source>
        <translation>Es gibt keinen Empfänger, den die Nachricht nicht erreicht hat.</translation>
    </message>
    <message>
        <source>Replace the message you are writing with this text?</source>
        <translation>Die Nachricht, die Sie schreiben, durch diesen Text ersetzen?</translation>
    </message>
    <message>
        <source>Delete this message from the history?</source>
        <translation>Diese Nachricht aus dem Verlauf löschen?</translation>
    </message>
    <message>
        <source>This message is still being sent. It can be deleted once every recipient is done.</source>
        <translation>Diese Nachricht wird noch gesendet. Sie kann gelöscht werden, sobald alle Empfänger fertig sind.</translation>
    </message>
    <message>
        <source>The history cannot be shown: %s</source>
        <translation>Der Verlauf kann nicht angezeigt werden: %s</translation>
    </message>
    <message>
        <source>The message could not be deleted: %s</source>
        <translation>Die Nachricht konnte nicht gelöscht werden: %s</translation>
    </message>
    <message>
        <source>the message store is damaged.</source>
        <translation>der Nachrichtenspeicher ist beschädigt.</translation>
    </message>
    <message>
        <source>the message store was written by a newer version; it is left as it is.</source>
        <translation>der Nachrichtenspeicher stammt von einer neueren Version; er bleibt unverändert.</translation>
    </message>
    <message>
        <source>another program is using the message store.</source>
        <translation>ein anderes Programm verwendet den Nachrichtenspeicher.</translation>
    </message>
    <message>
        <source>the message store cannot be read.</source>
        <translation>der Nachrichtenspeicher kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>This message is no longer in the history.</source>
        <translation>Diese Nachricht ist nicht mehr im Verlauf.</translation>
    </message>
    <message>
        <source>the disk is full.</source>
        <translation>der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>the application folder may not be written.</source>
        <translation>in den Anwendungsordner darf nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>it is not a regular file.</source>
        <translation>es ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>the file could not be read or written.</source>
        <translation>die Datei konnte nicht gelesen oder geschrieben werden.</translation>
    </message>
    <message>
        <source>it is too long.</source>
        <translation>es ist zu lang.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>VCardImport</name>
    <message>
        <source>Import contacts</source>
        <translation>Kontakte importieren</translation>
    </message>
    <message>
        <source>vCard &amp;file:</source>
        <translation>vCard-&amp;Datei:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>
Nothing was imported.</source>
        <translation>
Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>
... and %1 more</source>
        <translation>
… und %1 weitere</translation>
    </message>
</context>
</TS>
